#include "source_lexer.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "define_expression.h"
#include "fresh_memory.h"
#include "source_number.h"

namespace kletko {

namespace {

enum CharClass : uint8_t {
  kOtherChar,
  kBlank,
  kNewline,
  kDigit,
  kNameStart,
  kSeparator,
  kOpenBracket,
  kCloseBracket,
  kSlash,
  kHash,
  kMinus,
  kQuote,
  kHigh,
};

struct CharClasses {
  std::array<uint8_t, 256> of{};

  CharClasses() {
    for (char c : {' ', '\t', '\f', '\v'})
      of[static_cast<uint8_t>(c)] = kBlank;
    of['\n'] = kNewline;
    of['\r'] = kNewline;
    for (int c = '0'; c <= '9'; ++c)
      of[c] = kDigit;
    for (int c = 'a'; c <= 'z'; ++c)
      of[c] = kNameStart;
    for (int c = 'A'; c <= 'Z'; ++c)
      of[c] = kNameStart;
    of['_'] = kNameStart;
    of['$'] = kNameStart;
    of[','] = kSeparator;
    of[';'] = kSeparator;
    for (char c : {'{', '[', '('})
      of[static_cast<uint8_t>(c)] = kOpenBracket;
    for (char c : {'}', ']', ')'})
      of[static_cast<uint8_t>(c)] = kCloseBracket;
    of['/'] = kSlash;
    of['#'] = kHash;
    of['-'] = kMinus;
    for (char c : {'"', '\'', '`'})
      of[static_cast<uint8_t>(c)] = kQuote;
    for (int c = 0x80; c < 256; ++c)
      of[c] = kHigh;
  }
};

const CharClasses kClasses;

inline uint8_t ClassOf(char c) {
  return kClasses.of[static_cast<uint8_t>(c)];
}

inline bool IsNameChar(char c) {
  const uint8_t cls = ClassOf(c);
  return cls == kNameStart || cls == kDigit;
}

inline bool IsNewline(char c) {
  return c == '\n' || c == '\r';
}

inline int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Where a number may end without a further look: the common cases of a table.
inline bool EndsPlainNumber(char c) {
  const uint8_t cls = ClassOf(c);
  return cls == kBlank || cls == kNewline || cls == kSeparator || cls == kCloseBracket;
}

class Lexer {
 public:
  explicit Lexer(std::string_view text)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
      p_ += 3;
    out_.tokens.reserve(std::min<size_t>(text.size() / 4 + 16, kMaxSourceTokens));
    AdviseLargeBuffer(out_.tokens.data(), out_.tokens.capacity() * sizeof(SourceToken));
  }

  SourceTokens Run() {
    while (p_ < end_) {
      const char c = *p_;
      switch (ClassOf(c)) {
        case kBlank:
          while (++p_ < end_ && ClassOf(*p_) == kBlank) {
          }
          break;
        case kNewline:
          LineBreak();
          break;
        case kDigit:
          NumberRun();
          break;
        case kSeparator:
          Separator();
          break;
        case kNameStart:
          Name();
          break;
        case kOpenBracket:
          Emit(TokenKind::Open, p_, p_ + 1, static_cast<uint8_t>(c));
          ++depth_;
          ++p_;
          break;
        case kCloseBracket:
          Emit(TokenKind::Close, p_, p_ + 1, static_cast<uint8_t>(c));
          --depth_;
          ++p_;
          break;
        case kSlash:
          Slash();
          break;
        case kHash:
          Hash();
          break;
        case kMinus:
          Minus();
          break;
        case kQuote:
          Quote();
          break;
        case kHigh: {
          const char* stop = WordEnd(p_);
          Emit(TokenKind::BadWord, p_, stop, 0);
          p_ = stop;
          break;
        }
        default:
          Emit(TokenKind::Other, p_, p_ + 1, static_cast<uint8_t>(c));
          ++p_;
      }
    }
    return std::move(out_);
  }

 private:
  enum class Last { kStart, kSeparator, kOpen, kToken };

  uint32_t Offset(const char* at) const { return static_cast<uint32_t>(at - begin_); }

  void Emit(TokenKind kind, const char* start, const char* stop, uint8_t value) {
    if (out_.tokens.size() >= kMaxSourceTokens) {
      Stop(start);
      return;
    }
    // A cell is written back in its place, so its length must be exact.
    if (IsCell(kind) && stop - start > 0xFFFF)
      kind = TokenKind::BadWord;
    SourceToken token;
    token.start = Offset(start);
    token.length = static_cast<uint16_t>(std::min<ptrdiff_t>(stop - start, 0xFFFF));
    token.kind_and_flag = static_cast<uint8_t>(
        static_cast<uint8_t>(kind) | (after_separator_ ? SourceToken::kAfterSeparator : 0));
    token.value = value;
    out_.tokens.push_back(token);
    after_separator_ = false;
    line_content_ = true;
    line_token_ = true;
    last_ = kind == TokenKind::Open ? Last::kOpen : Last::kToken;
  }

  void Stop(const char* at) {
    if (out_.stopped_at == UINT32_MAX)
      out_.stopped_at = Offset(at);
    p_ = end_;
  }

  // Ends the line at `p_` (a CR, LF or CR LF) and moves past it.
  void LineBreak() {
    const char* at = p_;
    p_ += (*p_ == '\r' && p_ + 1 < end_ && p_[1] == '\n') ? 2 : 1;
    const bool blank = !line_content_;
    const bool after_blank = !out_.tokens.empty() && out_.tokens.back().Kind() == TokenKind::Line &&
                             out_.tokens.back().value == 1;
    if (!(blank && after_blank)) {
      if (out_.tokens.size() >= kMaxSourceTokens) {
        Stop(at);
        return;
      }
      SourceToken token;
      token.start = Offset(at);
      token.length = static_cast<uint16_t>(p_ - at);
      token.kind_and_flag = static_cast<uint8_t>(TokenKind::Line);
      token.value = blank ? 1 : 0;
      out_.tokens.push_back(token);
    }
    line_content_ = false;
    line_token_ = false;
  }

  // A line break inside a comment, a string or a skipped line: the next line is not blank.
  void LineBreakInside() {
    line_content_ = true;
    LineBreak();
    line_content_ = true;
  }

  const char* WordEnd(const char* p) const {
    while (p < end_ && (IsNameChar(*p) || static_cast<uint8_t>(*p) >= 0x80))
      ++p;
    return p;
  }

  // A plain number at `p`, as most cells of a table are: up to three decimal digits, or 0x and
  // two hexadecimal digits, then a separator, blank, line end or closing bracket.
  bool PlainNumber(const char* p, unsigned& value, const char*& stop) const {
    value = static_cast<unsigned>(*p - '0');
    const char* q = p + 1;
    for (unsigned digit; q < end_ && q - p < 3 && (digit = static_cast<unsigned>(*q - '0')) < 10;
         ++q)
      value = value * 10 + digit;
    if (q == end_ || EndsPlainNumber(*q)) {
      stop = q;
      return true;
    }
    if (q - p == 1 && value == 0 && (*q == 'x' || *q == 'X') && end_ - q >= 3) {
      const int high = HexDigit(q[1]);
      const int low = HexDigit(q[2]);
      stop = q + 3;
      if (high >= 0 && low >= 0 && (stop == end_ || EndsPlainNumber(*stop))) {
        value = static_cast<unsigned>(high * 16 + low);
        return true;
      }
    }
    return false;
  }

  // A run of plain numbers, each followed by blanks and at most one separator: the body of most
  // tables, read in a loop of its own that keeps its state in locals. Anything else goes back to
  // the general path.
  void NumberRun() {
    std::vector<SourceToken>& tokens = out_.tokens;
    const char* p = p_;
    bool after_separator = after_separator_;
    Last last = last_;
    unsigned value = 0;
    const char* stop = nullptr;
    while (tokens.size() < kMaxSourceTokens && PlainNumber(p, value, stop)) {
      SourceToken token;
      token.start = Offset(p);
      token.length = static_cast<uint16_t>(stop - p);
      const TokenKind kind = value <= 255 ? TokenKind::Number : TokenKind::BigNumber;
      token.kind_and_flag = static_cast<uint8_t>(
          static_cast<uint8_t>(kind) | (after_separator ? SourceToken::kAfterSeparator : 0));
      token.value = static_cast<uint8_t>(value);
      tokens.push_back(token);
      after_separator = false;
      last = Last::kToken;
      p = stop;
      while (p < end_ && (*p == ' ' || *p == '\t'))
        ++p;
      if (p < end_ && (*p == ',' || *p == ';')) {
        after_separator = true;
        last = Last::kSeparator;
        ++p;
        while (p < end_ && (*p == ' ' || *p == '\t'))
          ++p;
      }
      if (p == end_ || ClassOf(*p) != kDigit)
        break;
    }
    if (p == p_) {
      Number(p_, p_);
      return;
    }
    p_ = p;
    after_separator_ = after_separator;
    last_ = last;
    line_content_ = true;
    line_token_ = true;
  }

  // A number from `digits` on; `start` is its minus sign when it has one.
  void Number(const char* start, const char* digits) {
    // Most numbers of a table: up to three decimal digits, then a separator, blank, line end or
    // bracket.
    unsigned value = static_cast<unsigned>(*digits - '0');
    const char* q = digits + 1;
    for (unsigned digit;
         q < end_ && q - digits < 3 && (digit = static_cast<unsigned>(*q - '0')) < 10; ++q)
      value = value * 10 + digit;
    if (q == end_ || EndsPlainNumber(*q)) {
      EmitNumber(start, digits, q, value);
      return;
    }
    // And 0x with one or two hexadecimal digits.
    if (q - digits == 1 && value == 0 && (*q == 'x' || *q == 'X') && end_ - q >= 3) {
      const int high = HexDigit(q[1]);
      const int low = HexDigit(q[2]);
      const char* stop = q + 3;
      if (high >= 0 && low >= 0 && (stop == end_ || EndsPlainNumber(*stop))) {
        EmitNumber(start, digits, stop, static_cast<unsigned>(high * 16 + low));
        return;
      }
    }
    const NumberParse parse = ParseNumber(digits, end_);
    if (parse.ok)
      EmitNumber(start, digits, parse.stop,
                 static_cast<unsigned>(std::min<uint64_t>(parse.value, 256)));
    else
      Emit(TokenKind::BadWord, start, parse.stop, 0);
    p_ = parse.stop;
  }

  void EmitNumber(const char* start, const char* digits, const char* stop, unsigned value) {
    const bool negative = start != digits;
    if (value <= 255 && !(negative && value != 0))
      Emit(TokenKind::Number, start, stop, static_cast<uint8_t>(value));
    else
      Emit(TokenKind::BigNumber, start, stop, 0);
    p_ = stop;
  }

  void Name() {
    const char* start = p_;
    const char* q = p_ + 1;
    while (q < end_ && IsNameChar(*q))
      ++q;
    if (q < end_ && static_cast<uint8_t>(*q) >= 0x80) {
      q = WordEnd(q);
      Emit(TokenKind::BadWord, start, q, 0);
      p_ = q;
      return;
    }
    const std::string_view name(start, static_cast<size_t>(q - start));
    const int index = DefineIndex(name);
    if (index < 0) {
      Emit(TokenKind::UnknownName, start, q, 0);
    } else {
      const SourceDefine& define = out_.defines[static_cast<size_t>(index)];
      if (!define.ok)
        Emit(TokenKind::UnknownName, start, q, 0);
      else if (define.value < 0 || define.value > 255)
        Emit(TokenKind::BigName, start, q, 0);
      else
        Emit(TokenKind::Name, start, q, static_cast<uint8_t>(define.value));
    }
    p_ = q;
  }

  // The define that gives `name` its value now, or -1. The last name asked for is kept, as a
  // table names the same few again and again.
  int DefineIndex(std::string_view name) {
    if (name == cached_name_ && defines_changed_ == cached_generation_)
      return cached_index_;
    const auto found = by_name_.find(name);
    cached_name_ = name;
    cached_generation_ = defines_changed_;
    cached_index_ = found == by_name_.end() ? -1 : found->second;
    return cached_index_;
  }

  void Separator() {
    if (last_ == Last::kSeparator || last_ == Last::kOpen || (depth_ <= 0 && !line_token_))
      Emit(TokenKind::EmptyField, p_, p_ + 1, 0);
    after_separator_ = true;
    last_ = Last::kSeparator;
    line_content_ = true;
    line_token_ = true;
    ++p_;
  }

  void SkipToLineEnd() {
    while (p_ < end_ && !IsNewline(*p_))
      ++p_;
  }

  void Slash() {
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

  void Minus() {
    const char next = p_ + 1 < end_ ? p_[1] : '\0';
    // After a name, a number or a closing bracket the minus is a subtraction (`2-1`, `W-1`).
    const char before = p_ > begin_ ? p_[-1] : ' ';
    const bool subtracts = IsNameChar(before) || before == ')' || before == ']';
    if (ClassOf(next) == kDigit && !subtracts) {
      Number(p_, p_ + 1);
    } else if (next == '-' && StartsLuaComment()) {
      LuaComment();
    } else {
      Emit(TokenKind::Other, p_, p_ + 1, '-');
      ++p_;
    }
  }

  // `--` starts a Lua comment unless it is C's decrement: right after a name or a bracket, or
  // right before a name or a bracket.
  bool StartsLuaComment() const {
    if (p_ > begin_) {
      const char before = p_[-1];
      if (IsNameChar(before) || before == ')' || before == ']')
        return false;
    }
    const char after = p_ + 2 < end_ ? p_[2] : '\0';
    return after == '[' || !(IsNameChar(after) || after == '(');
  }

  void LuaComment() {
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
        return;
      }
    }
    SkipToLineEnd();
  }

  // `]`, `level` times `=`, `]` at `p_`.
  bool ClosesLongBracket(ptrdiff_t level) const {
    if (end_ - p_ < level + 2)
      return false;
    for (ptrdiff_t i = 1; i <= level; ++i) {
      if (p_[i] != '=')
        return false;
    }
    return p_[level + 1] == ']';
  }

  void Quote() {
    const char quote = *p_;
    const bool triple = quote != '`' && end_ - p_ >= 3 && p_[1] == quote && p_[2] == quote;
    if (quote == '`' || triple) {
      MultilineString(quote, triple ? 3 : 1);
      return;
    }
    // A string ends at its quote or the end of the line; a lone ' is no quote at all (Rust's
    // lifetimes, an apostrophe).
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
      Emit(TokenKind::Other, p_, p_ + 1, '\'');
      ++p_;
    }
  }

  // A string of several lines: `...` or a triple-quoted one. Its token comes first, then the
  // line breaks inside it.
  void MultilineString(char quote, int count) {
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

  void Hash() {
    line_content_ = true;
    if (line_token_ || !AtLineStart())
      SkipToLineEnd();  // a comment after something else on the line
    else
      Directive();
  }

  // Only blanks stand before `p_` on its line.
  bool AtLineStart() const {
    for (const char* q = p_; q > begin_;) {
      const char c = *--q;
      if (IsNewline(c))
        return true;
      if (c != ' ' && c != '\t')
        return false;
    }
    return true;
  }

  std::string_view WordAt(const char* q) const {
    const char* stop = q;
    while (stop < end_ && IsNameChar(*stop))
      ++stop;
    return {q, static_cast<size_t>(stop - q)};
  }

  const char* SkipBlanks(const char* q) const {
    while (q < end_ && (*q == ' ' || *q == '\t'))
      ++q;
    return q;
  }

  void Directive() {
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
  void SkipLogicalLine() {
    for (;;) {
      SkipToLineEnd();
      if (p_ == end_ || !ContinuesLine())
        return;
      LineBreakInside();
    }
  }

  // The line break at `p_` follows a `\`.
  bool ContinuesLine() const {
    const char* q = p_;
    return q > begin_ && q[-1] == '\\';
  }

  // After `#else` or `#elif` of a branch that was read: every line up to the matching `#endif`
  // is left out.
  void SkipBranch() {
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
  void Undefine(std::string_view name) {
    if (name.empty() || by_name_.erase(name) == 0)
      return;
    ++defines_changed_;
    SourceDefine undefine;
    undefine.name = name;
    undefine.offset = Offset(p_);
    undefine.undefined = true;
    out_.defines.push_back(undefine);
  }

  void Define(const char* q) {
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
          if (found == by_name_.end() || !out_.defines[static_cast<size_t>(found->second)].ok)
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
  std::string DefineText() {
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

  const char* const begin_;
  const char* p_;
  const char* const end_;
  SourceTokens out_;
  std::unordered_map<std::string_view, int> by_name_;
  std::string_view cached_name_;
  int cached_index_ = -1;
  uint64_t defines_changed_ = 0;
  uint64_t cached_generation_ = UINT64_MAX;
  bool line_content_ = false;  // something other than blanks on the current line
  bool line_token_ = false;    // a token or a separator on the current line
  bool after_separator_ = false;
  Last last_ = Last::kStart;
  int depth_ = 0;
};

}  // namespace

SourceTokens LexSource(std::string_view text) {
  return Lexer(text).Run();
}

int LineAt(std::string_view text, uint32_t offset) {
  int line = 1;
  const size_t stop = std::min<size_t>(offset, text.size());
  for (size_t i = 0; i < stop; ++i) {
    if (text[i] == '\n')
      ++line;
    else if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
      ++line;
  }
  return line;
}

}  // namespace kletko
