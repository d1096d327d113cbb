// Comments and strings of program source: passed over, a string kept as one token.
#include "source_lexer_state.h"

namespace kletko::lexing {

void Lexer::SkipToLineEnd() {
  while (p_ < end_ && !IsNewline(*p_))
    ++p_;
}

void Lexer::Slash() {
  if (p_ + 1 < end_ && p_[1] == '/') {
    line_content_ = true;
    SkipToLineEnd();
  } else if (p_ + 1 < end_ && p_[1] == '*') {
    line_content_ = true;
    p_ += 2;
    while (p_ < end_) {
      if (*p_ == '*' && p_ + 1 < end_ && p_[1] == '/') {
        p_ += 2;
        return;
      }
      if (IsNewline(*p_))
        LineBreakInside();
      else
        ++p_;
    }
  } else {
    Emit(TokenKind::Other, p_, p_ + 1, '/');
    ++p_;
  }
}

// `--` starts a Lua comment unless it is C's decrement: right after a name or a bracket, or
// right before a name or a bracket.
bool Lexer::StartsLuaComment() const {
  if (p_ > begin_) {
    const char before = p_[-1];
    if (IsNameChar(before) || before == ')' || before == ']')
      return false;
  }
  const char after = p_ + 2 < end_ ? p_[2] : '\0';
  return after == '[' || !(IsNameChar(after) || after == '(');
}

void Lexer::LuaComment() {
  line_content_ = true;
  p_ += 2;
  // --[[ ... ]] and --[==[ ... ]==]
  if (p_ < end_ && *p_ == '[') {
    const char* q = p_ + 1;
    while (q < end_ && *q == '=')
      ++q;
    if (q < end_ && *q == '[') {
      const ptrdiff_t level = q - p_ - 1;  // the `=` between the brackets
      p_ = q + 1;
      SkipLongBracket(level);
      return;
    }
  }
  SkipToLineEnd();
}

void Lexer::SkipLongBracket(ptrdiff_t level) {
  while (p_ < end_) {
    if (*p_ == ']' && ClosesLongBracket(level)) {
      p_ += level + 2;
      return;
    }
    if (IsNewline(*p_))
      LineBreakInside();
    else
      ++p_;
  }
}

bool Lexer::LuaLongString() {
  const char* q = p_ + 1;
  while (q < end_ && *q == '=')
    ++q;
  if (q == end_ || *q != '[')
    return false;
  const char* start = p_;
  const size_t index = out_.tokens.size();
  Emit(TokenKind::Other, p_, q + 1, '"');
  p_ = q + 1;
  SkipLongBracket(q - start - 1);
  if (index < out_.tokens.size())
    out_.tokens[index].length = static_cast<uint16_t>(std::min<ptrdiff_t>(p_ - start, 0xFFFF));
  return true;
}

// `]`, `level` times `=`, `]` at `p_`.
bool Lexer::ClosesLongBracket(ptrdiff_t level) const {
  if (end_ - p_ < level + 2)
    return false;
  for (ptrdiff_t i = 1; i <= level; ++i) {
    if (p_[i] != '=')
      return false;
  }
  return p_[level + 1] == ']';
}

void Lexer::Quote() {
  const char quote = *p_;
  const bool triple = quote != '`' && end_ - p_ >= 3 && p_[1] == quote && p_[2] == quote;
  if (quote == '`' || triple) {
    MultilineString(quote, triple ? 3 : 1);
    return;
  }
  // A string ends at its quote or the end of the line; a lone ' is no quote at all (Rust's
  // lifetimes, an apostrophe).
  if (quote == '\'' && p_ < single_quote_unclosed_to_) {
    // Quotes and backslashes that follow on this line are as unclosed: one token for them all.
    const char* q = p_ + 1;
    while (q < single_quote_unclosed_to_ && (*q == '\'' || *q == '\\'))
      ++q;
    Emit(TokenKind::Other, p_, q, '\'');
    p_ = q;
    return;
  }
  const char* q = p_ + 1;
  while (q < end_ && *q != quote && !IsNewline(*q))
    q += (*q == '\\' && q + 1 < end_ && !IsNewline(q[1])) ? 2 : 1;
  if (q < end_ && *q == quote) {
    Emit(TokenKind::Other, p_, q + 1, '"');
    p_ = q + 1;
  } else if (quote == '"') {
    Emit(TokenKind::Other, p_, q, '"');
    p_ = q;
  } else {
    // A later ' on this line starts its look where this one's look stood between two
    // characters, so it reaches the line's end unclosed too.
    single_quote_unclosed_to_ = q;
    Emit(TokenKind::Other, p_, p_ + 1, '\'');
    ++p_;
  }
}

// A string of several lines: `...` or a triple-quoted one. Its token comes first, then the
// line breaks inside it.
void Lexer::MultilineString(char quote, int count) {
  const size_t index = out_.tokens.size();
  const char* start = p_;
  Emit(TokenKind::Other, p_, p_ + count, '"');
  p_ += count;
  while (p_ < end_) {
    if (*p_ == '\\' && p_ + 1 < end_ && !IsNewline(p_[1])) {
      p_ += 2;
    } else if (*p_ == quote && end_ - p_ >= count &&
               std::string_view(p_, static_cast<size_t>(count)) ==
                   std::string_view(start, static_cast<size_t>(count))) {
      p_ += count;
      break;
    } else if (IsNewline(*p_)) {
      LineBreakInside();
    } else {
      ++p_;
    }
  }
  if (index < out_.tokens.size())
    out_.tokens[index].length = static_cast<uint16_t>(std::min<ptrdiff_t>(p_ - start, 0xFFFF));
}

}  // namespace kletko::lexing
