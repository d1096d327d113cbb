#include "source_lexer.h"

#include "source_lexer_state.h"
#include "source_number.h"

namespace kletko {

namespace lexing {

const CharClasses kClasses;

SourceTokens Lexer::Run() {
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
        if (c == '[' && dialect_.lua && LuaLongString())
          break;
        BracketRun();
        break;
      case kCloseBracket:
        BracketRun();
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

void Lexer::Emit(TokenKind kind, const char* start, const char* stop, uint8_t value) {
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
  token.kind_and_flag = static_cast<uint8_t>(static_cast<uint8_t>(kind) |
                                             (after_separator_ ? SourceToken::kAfterSeparator : 0));
  token.value = value;
  out_.tokens.push_back(token);
  after_separator_ = false;
  line_content_ = true;
  line_token_ = true;
  last_ = kind == TokenKind::Open ? Last::kOpen : Last::kToken;
}

void Lexer::Stop(const char* at) {
  if (out_.stopped_at == UINT32_MAX)
    out_.stopped_at = Offset(at);
  p_ = end_;
}

// Ends the line at `p_` (a CR, LF or CR LF) and moves past it.
void Lexer::LineBreak() {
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
void Lexer::LineBreakInside() {
  line_content_ = true;
  LineBreak();
  line_content_ = true;
}

const char* Lexer::WordEnd(const char* p) const {
  while (p < end_ && (IsNameChar(*p) || static_cast<uint8_t>(*p) >= 0x80))
    ++p;
  return p;
}

// A plain number at `p`, as most cells of a table are: up to three decimal digits, or 0x and
// two hexadecimal digits, then a separator, blank, line end or closing bracket.
bool Lexer::PlainNumber(const char* p, unsigned& value, const char*& stop) const {
  if (OctalAt(p))
    return false;
  value = static_cast<unsigned>(*p - '0');
  const char* q = p + 1;
  for (unsigned digit; q < end_ && q - p < 3 && (digit = static_cast<unsigned>(*q - '0')) < 10; ++q)
    value = value * 10 + digit;
  if (q == end_ || EndsPlainNumber(*q)) {
    stop = q;
    return true;
  }
  if (q - p == 1 && value == 0 && (*q == 'x' || *q == 'X') && end_ - q >= 3) {
    const int high = HexDigitValue(q[1]);
    const int low = HexDigitValue(q[2]);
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
void Lexer::NumberRun() {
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

// Brackets that follow each other (`[[[`, `}},`), each a token, in a loop of its own: nested
// tables open and close their rows so. In Lua a `[` may open a long string: there each `[` takes
// the general path.
void Lexer::BracketRun() {
  std::vector<SourceToken>& tokens = out_.tokens;
  const char* p = p_;
  bool after_separator = after_separator_;
  do {
    const char c = *p;
    const bool opens = ClassOf(c) == kOpenBracket;
    if (tokens.size() >= kMaxSourceTokens) {
      Stop(p);
      return;
    }
    SourceToken token;
    token.start = Offset(p);
    token.length = 1;
    token.kind_and_flag =
        static_cast<uint8_t>(static_cast<uint8_t>(opens ? TokenKind::Open : TokenKind::Close) |
                             (after_separator ? SourceToken::kAfterSeparator : 0));
    token.value = static_cast<uint8_t>(c);
    tokens.push_back(token);
    after_separator = false;
    depth_ += opens ? 1 : -1;
    last_ = opens ? Last::kOpen : Last::kToken;
    ++p;
  } while (p < end_ && (ClassOf(*p) == kCloseBracket ||
                        (ClassOf(*p) == kOpenBracket && !(*p == '[' && dialect_.lua))));
  p_ = p;
  after_separator_ = false;
  line_content_ = true;
  line_token_ = true;
}

// A number from `digits` on; `start` is its minus sign when it has one.
void Lexer::Number(const char* start, const char* digits) {
  // Most numbers of a table: up to three decimal digits, then a separator, blank, line end or
  // bracket.
  unsigned value = static_cast<unsigned>(*digits - '0');
  const char* q = digits + 1;
  for (unsigned digit; q < end_ && q - digits < 3 && (digit = static_cast<unsigned>(*q - '0')) < 10;
       ++q)
    value = value * 10 + digit;
  if ((q == end_ || EndsPlainNumber(*q)) && !OctalAt(digits)) {
    EmitNumber(start, digits, q, value);
    return;
  }
  // And 0x with one or two hexadecimal digits.
  if (q - digits == 1 && value == 0 && (*q == 'x' || *q == 'X') && end_ - q >= 3) {
    const int high = HexDigitValue(q[1]);
    const int low = HexDigitValue(q[2]);
    const char* stop = q + 3;
    if (high >= 0 && low >= 0 && (stop == end_ || EndsPlainNumber(*stop))) {
      EmitNumber(start, digits, stop, static_cast<unsigned>(high * 16 + low));
      return;
    }
  }
  const NumberParse parse = ParseNumber(digits, end_, dialect_.zero_is_octal);
  if (parse.ok)
    EmitNumber(start, digits, parse.stop,
               static_cast<unsigned>(std::min<uint64_t>(parse.value, 256)));
  else
    Emit(TokenKind::BadWord, start, parse.stop, 0);
  p_ = parse.stop;
}

void Lexer::EmitNumber(const char* start, const char* digits, const char* stop, unsigned value) {
  const bool negative = start != digits;
  if (value <= 255 && !(negative && value != 0))
    Emit(TokenKind::Number, start, stop, static_cast<uint8_t>(value));
  else
    Emit(TokenKind::BigNumber, start, stop, 0);
  p_ = stop;
}

void Lexer::Name() {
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
    const std::optional<int64_t> given = GivenValue(name);
    if (!given)
      Emit(TokenKind::UnknownName, start, q, 0);
    else if (*given < 0 || *given > 255)
      Emit(TokenKind::BigName, start, q, 0);
    else
      Emit(TokenKind::Name, start, q, static_cast<uint8_t>(*given));
  } else {
    const std::optional<int64_t> value = ValueNow(index, 0);
    if (!value)
      Emit(TokenKind::UnknownName, start, q, 0);
    else if (*value < 0 || *value > 255)
      Emit(TokenKind::BigName, start, q, 0);
    else
      Emit(TokenKind::Name, start, q, static_cast<uint8_t>(*value));
  }
  p_ = q;
}

std::optional<int64_t> Lexer::GivenValue(std::string_view name) const {
  if (given_ == nullptr || given_->IsEmpty())
    return std::nullopt;
  return given_->ValueOf(name);
}

// The define that gives `name` its value now, or -1. The last name asked for is kept, as a
// table names the same few again and again.
int Lexer::DefineIndex(std::string_view name) {
  if (name == cached_name_ && defines_changed_ == cached_generation_)
    return cached_index_;
  const auto found = by_name_.find(name);
  cached_name_ = name;
  cached_generation_ = defines_changed_;
  cached_index_ = found == by_name_.end() ? -1 : found->second;
  return cached_index_;
}

void Lexer::Separator() {
  if (last_ == Last::kSeparator || last_ == Last::kOpen || (depth_ <= 0 && !line_token_))
    Emit(TokenKind::EmptyField, p_, p_ + 1, 0);
  after_separator_ = true;
  last_ = Last::kSeparator;
  line_content_ = true;
  line_token_ = true;
  ++p_;
}

void Lexer::Minus() {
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

}  // namespace lexing

SourceTokens LexSource(std::string_view text, const SourceNames* given) {
  return lexing::Lexer(text, given).Run();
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
