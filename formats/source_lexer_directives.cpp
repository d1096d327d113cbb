// The lines of program source that start with `#`: `#define` and `#undef` give names their values,
// `#else` and `#elif` branches are left out, the others (and Python's comments) are passed over.
#include "source_lexer_state.h"

#include "define_expression.h"

namespace kletko::lexing {

void Lexer::Hash() {
  line_content_ = true;
  if (line_token_ || !AtLineStart())
    SkipToLineEnd();  // a comment after something else on the line
  else
    Directive();
}

// Only blanks stand before `p_` on its line.
bool Lexer::AtLineStart() const {
  for (const char* q = p_; q > text_begin_;) {
    const char c = *--q;
    if (IsNewline(c))
      return true;
    if (c != ' ' && c != '\t')
      return false;
  }
  return true;
}

std::string_view Lexer::WordAt(const char* q) const {
  const char* stop = q;
  while (stop < end_ && IsNameChar(*stop))
    ++stop;
  return {q, static_cast<size_t>(stop - q)};
}

const char* Lexer::SkipBlanks(const char* q) const {
  while (q < end_ && (*q == ' ' || *q == '\t'))
    ++q;
  return q;
}

void Lexer::Directive() {
  const char* q = SkipBlanks(p_ + 1);
  const bool spaced = q != p_ + 1;
  const std::string_view word = WordAt(q);
  q += word.size();
  if (word == "define") {
    Define(q);
  } else if (word == "undef") {
    Undefine(WordAt(SkipBlanks(q)));
    SkipLogicalLine();
  } else if (!spaced && (word == "else" || word == "elif")) {
    SkipLogicalLine();
    SkipBranch();
  } else {
    SkipLogicalLine();
  }
}

// To the end of the line, following C's `\` at the end of a line on to the next.
void Lexer::SkipLogicalLine() {
  for (;;) {
    SkipToLineEnd();
    if (p_ == end_ || !ContinuesLine())
      return;
    LineBreakInside();
  }
}

// The line break at `p_` follows a `\`.
bool Lexer::ContinuesLine() const {
  const char* q = p_;
  return q > begin_ && q[-1] == '\\';
}

// After `#else` or `#elif` of a branch that was read: every line up to the matching `#endif`
// is left out.
void Lexer::SkipBranch() {
  int nesting = 0;
  while (p_ < end_) {
    LineBreakInside();
    const char* q = SkipBlanks(p_);
    if (q < end_ && *q == '#') {
      const std::string_view word = WordAt(q + 1);
      if (word == "if" || word == "ifdef" || word == "ifndef") {
        ++nesting;
      } else if (word == "endif") {
        if (nesting == 0) {
          SkipLogicalLine();
          return;
        }
        --nesting;
      }
    }
    SkipLogicalLine();
  }
}

// From the line at `p_` on, `name` has no value.
void Lexer::Undefine(std::string_view name) {
  if (name.empty() || by_name_.erase(name) == 0)
    return;
  ++defines_changed_;
  SourceDefine undefine;
  undefine.name = name;
  undefine.offset = Offset(p_);
  undefine.undefined = true;
  out_.defines.push_back(undefine);
}

void Lexer::Define(const char* q) {
  q = SkipBlanks(q);
  const std::string_view name = WordAt(q);
  if (name.empty() || ClassOf(name[0]) == kDigit) {
    SkipLogicalLine();
    return;
  }
  const uint32_t offset = Offset(p_);
  p_ = q + name.size();
  if (p_ < end_ && *p_ == '(') {  // a macro with parameters has no value
    Undefine(name);
    SkipLogicalLine();
    return;
  }
  const std::string value_text = DefineText();
  SourceDefine define;
  define.name = name;
  define.offset = offset;
  const DefineValue value =
      EvaluateDefine(value_text, [this](std::string_view other) -> std::optional<int64_t> {
        // `other` lies in a copy of the line: it is looked up without the cache.
        const auto found = by_name_.find(other);
        if (found == by_name_.end())
          return GivenValue(other);
        if (!out_.defines[static_cast<size_t>(found->second)].ok)
          return std::nullopt;
        return out_.defines[static_cast<size_t>(found->second)].value;
      });
  define.ok = value.ok;
  define.value = value.value;
  // The unknown name points into the copy of the text: find it in the text itself.
  if (!value.unknown_name.empty()) {
    const std::string_view line(begin_ + offset, static_cast<size_t>(p_ - begin_) - offset);
    const size_t at = line.find(value.unknown_name, name.size());
    if (at != std::string_view::npos)
      define.unknown_name = line.substr(at, value.unknown_name.size());
  }
  by_name_[name] = static_cast<int>(out_.defines.size());
  out_.defines.push_back(define);
  ++defines_changed_;
}

// The text of a #define's value from `p_` to the end of its line, lines continued with `\`
// joined and comments taken out; `p_` ends at the line's end.
std::string Lexer::DefineText() {
  std::string text;
  while (p_ < end_) {
    const char c = *p_;
    if (IsNewline(c)) {
      if (!ContinuesLine())
        break;
      if (!text.empty())
        text.pop_back();  // the `\`
      LineBreakInside();
      continue;
    }
    if (c == '/' && p_ + 1 < end_ && p_[1] == '/') {
      SkipToLineEnd();
      break;
    }
    if (c == '/' && p_ + 1 < end_ && p_[1] == '*') {
      p_ += 2;
      while (p_ < end_ && !(*p_ == '*' && p_ + 1 < end_ && p_[1] == '/')) {
        if (IsNewline(*p_))
          LineBreakInside();
        else
          ++p_;
      }
      p_ = std::min(p_ + 2, end_);
      text += ' ';
      continue;
    }
    text += c;
    ++p_;
  }
  return text;
}

}  // namespace kletko::lexing
