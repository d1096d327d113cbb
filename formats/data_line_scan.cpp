#include "data_line_scan.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "block_text_reading.h"
#include "define_expression.h"
#include "source_number.h"

namespace kletko::data_lines {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

// `.` and `@` count as name characters, so `.byte` and `@label` read as one word.
bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.' || c == '@';
}

bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9');
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

const char* SkipBlanks(const char* p, const char* end) {
  while (p < end && IsBlank(*p))
    ++p;
  return p;
}

const char* NameEnd(const char* p, const char* end) {
  while (p < end && IsNameChar(*p))
    ++p;
  return p;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only `word` is lowered; `lower` must already be lower case.
bool EqualsLower(std::string_view word, std::string_view lower) {
  return word.size() == lower.size() && std::equal(word.begin(), word.end(), lower.begin(),
                                                   [](char a, char b) { return Lower(a) == b; });
}

// Whether `keyword` (lower case) starts at `p` as a word of its own, in any case.
bool KeywordAt(const char* p, const char* end, std::string_view keyword) {
  // The keyword must not run on into a name: `equal` does not match `equ`.
  if (static_cast<size_t>(end - p) < keyword.size() ||
      !EqualsLower(std::string_view(p, keyword.size()), keyword))
    return false;
  const char* after = p + keyword.size();
  return after == end || !IsNameChar(*after);
}

bool IsHexDigit(char c) {
  return HexDigitValue(c) >= 0;
}

// A number starts at `p`: a digit, or a prefix and a digit of its base (`$0D`, `%01`, `@17`,
// `&H0D`); `@name` is a label.
bool NumberStart(const char* p, const char* end) {
  // Reads `*p`, so `p` must be before `end`.
  if (IsDigit(*p))
    return true;
  if (p + 1 >= end)
    return false;
  const char next = p[1];
  switch (*p) {
    case '$':
      return IsHexDigit(next);
    case '%':
      return next == '0' || next == '1';
    // `@` with an octal digit after it is a number; `@name` fails here and is read as a name.
    case '@':
      return next >= '0' && next <= '7';
    case '&':
      return p + 2 < end && (Lower(next) == 'h' || Lower(next) == 'b' || Lower(next) == 'o') &&
             IsHexDigit(p[2]);
    default:
      return false;
  }
}

// `$xx` or up to three decimal digits, then a blank, a comma, a `;` or the line's end: most
// cells of a table, read without the general parse.
bool PlainOperand(const char* p, const char* end, unsigned& value, const char*& stop) {
  const auto ends = [&](const char* q) {
    return q == end || *q == ',' || IsBlank(*q) || *q == ';';
  };
  // Exactly two hex digits: `$0D` gives 13; `$123` fails the end test at its third digit and is
  // left to the general parse.
  if (*p == '$' && end - p >= 3) {
    const int high = HexDigitValue(p[1]);
    const int low = HexDigitValue(p[2]);
    if (high < 0 || low < 0 || !ends(p + 3))
      return false;
    value = static_cast<unsigned>(high * 16 + low);
    stop = p + 3;
    return true;
  }
  const char* q = p;
  value = 0;
  // At most three digits, so up to 999: "300," gives 300, which the caller marks as too big;
  // "1234" stops at `4`, fails the end test and goes to the general parse.
  while (q < end && q - p < 3 && IsDigit(*q))
    value = value * 10 + static_cast<unsigned>(*q++ - '0');
  if (q == p || !ends(q))
    return false;
  stop = q;
  return true;
}

// A constant's value from `p`: up to a comment or the line's end, without blanks around it.
std::string_view ValueOf(const char* p, const char* end) {
  p = SkipBlanks(p, end);
  const char* stop = p;
  while (stop < end && *stop != ';' &&
         !(*stop == '/' && stop + 1 < end && (stop[1] == '/' || stop[1] == '*')))
    ++stop;
  while (stop > p && IsBlank(stop[-1]))
    --stop;
  return std::string_view(p, static_cast<size_t>(stop - p));
}

// Every directive is 2 to 5 characters long, which lets IsDataDirective reject other lengths
// before comparing.
constexpr std::array<std::string_view, 14> kDirectives = {".byte", ".byt", ".db",   "db",   ".dc.b",
                                                          "dc.b",  "defb", ".defb", "byte", ".data",
                                                          "fcb",   ".fcb", "dfb",   ".dfb"};

}  // namespace

bool IsDataDirective(std::string_view word) {
  if (word.size() < 2 || word.size() > 5)
    return false;
  return std::any_of(kDirectives.begin(), kDirectives.end(),
                     [&](std::string_view directive) { return EqualsLower(word, directive); });
}

DataLineScan::DataLineScan(std::string_view text, DataLinesKind kind)
    : text_(text), kind_(kind), at_(text.data()) {
  // A UTF-8 byte order mark is skipped so that the first line's first word is read as it stands.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
    at_ += 3;
}

// Gives one line without its terminator and counts it in `line_`, from 1. A CR before the next LF
// ends the line there: "a\rb\n" gives "a", then "b"; CRLF is taken as one end.
bool DataLineScan::NextLine(const char*& begin, const char*& end) {
  const char* text_end = text_.data() + text_.size();
  if (at_ >= text_end)
    return false;
  begin = at_;
  const char* p =
      static_cast<const char*>(std::memchr(at_, '\n', static_cast<size_t>(text_end - at_)));
  const char* stop = p == nullptr ? text_end : p;
  // A lone CR also ends a line.
  if (const void* cr = std::memchr(begin, '\r', static_cast<size_t>(stop - begin))) {
    const char* r = static_cast<const char*>(cr);
    end = r;
    at_ = r + 1 < text_end && r[1] == '\n' ? r + 2 : r + 1;
  } else {
    end = stop;
    at_ = p == nullptr ? text_end : p + 1;
  }
  ++line_;
  return true;
}

bool DataLineScan::CommentAt(const char* p, const char* end) const {
  // `;` in assembly, `'` or `:` in BASIC, and `//` in both end the line's cells.
  if (kind_ == DataLinesKind::kAssembly && *p == ';')
    return true;
  if (kind_ == DataLinesKind::kBasic && (*p == '\'' || *p == ':'))
    return true;
  return *p == '/' && p + 1 < end && p[1] == '/';
}

// Blanks and `/* */` comments, which may end on a later line.
const char* DataLineScan::SkipBlanksAndInlineComments(const char* p, const char* end) {
  for (;;) {
    if (in_block_comment_) {
      const std::string_view rest(p, static_cast<size_t>(end - p));
      const size_t close = rest.find("*/");
      if (close == std::string_view::npos)
        return end;
      in_block_comment_ = false;
      p += close + 2;
    }
    p = SkipBlanks(p, end);
    if (end - p >= 2 && p[0] == '/' && p[1] == '*') {
      in_block_comment_ = true;
      p += 2;
      continue;
    }
    return p;
  }
}

bool DataLineScan::Next(ScannedLine& line) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!NextLine(begin, end))
    return false;
  line.number = line_;
  line.kind = LineKind::kEmpty;
  line.labelled = false;
  line.unclean = false;
  line.unclean_word = {};
  line.operands.clear();
  const bool was_in_comment = in_block_comment_;
  const char* p = SkipBlanksAndInlineComments(begin, end);
  if (p == end) {
    // A line left blank by a comment, or lying inside one, is a comment line; only a line of
    // blanks alone is empty.
    line.kind = was_in_comment || in_block_comment_ || p != SkipBlanks(begin, end)
                    ? LineKind::kComment
                    : LineKind::kEmpty;
    return true;
  }
  // In assembly a `*` as the first character marks a comment line.
  if (CommentAt(p, end) || (kind_ == DataLinesKind::kAssembly && *p == '*')) {
    line.kind = LineKind::kComment;
    return true;
  }
  if (kind_ == DataLinesKind::kAssembly)
    ReadAssemblyLine(p, end, line);
  else
    ReadBasicLine(p, end, line);
  return true;
}

// Takes `label: .byte 1`, `label:: db 1`, `level1 .byte 1` and `.byte 1`; when the first word is
// not a directive, the second must be. The directive must be followed by a blank or the line's
// end, so `.byte,1` is no data line.
void DataLineScan::ReadAssemblyLine(const char* p, const char* end, ScannedLine& line) {
  line.kind = LineKind::kOther;
  const char* word_end = NameEnd(p, end);
  if (word_end == p)
    return;
  std::string_view directive(p, static_cast<size_t>(word_end - p));
  const char* q = word_end;
  if (q < end && *q == ':') {
    line.labelled = true;
    q += q + 1 < end && q[1] == ':' ? 2 : 1;
    q = SkipBlanks(q, end);
    const char* second_end = NameEnd(q, end);
    directive = std::string_view(q, static_cast<size_t>(second_end - q));
    q = second_end;
  } else if (!IsDataDirective(directive)) {
    // A label without a colon: `level1 .byte 1, 2`.
    q = SkipBlanks(q, end);
    const char* second_end = NameEnd(q, end);
    directive = std::string_view(q, static_cast<size_t>(second_end - q));
    q = second_end;
    line.labelled = true;
  }
  if (!IsDataDirective(directive) || (q < end && !IsBlank(*q)))
    return;
  ReadOperands(q, end, line);
}

// `10 DATA 1,2` gives the cells 1 and 2; the leading line number is passed over.
void DataLineScan::ReadBasicLine(const char* p, const char* end, ScannedLine& line) {
  line.kind = LineKind::kOther;
  // The line number is no cell.
  while (p < end && IsDigit(*p))
    ++p;
  p = SkipBlanks(p, end);
  if (p == end) {
    line.kind = LineKind::kEmpty;
    return;
  }
  // C64 BASIC takes `REMARK` as REM too.
  if (*p == '\'' || (end - p >= 3 && EqualsLower(std::string_view(p, 3), "rem"))) {
    line.kind = LineKind::kComment;
    return;
  }
  // C64 BASIC also takes `DATA1,2` without a blank.
  if (end - p < 4 || !EqualsLower(std::string_view(p, 4), "data"))
    return;
  const char* q = p + 4;
  // After `DATA` comes a blank, a number, a `-` or a comma; any other character makes the word
  // something other than `DATA`.
  if (q < end && !IsBlank(*q) && !NumberStart(q, end) && *q != '-' && *q != ',')
    return;
  ReadOperands(q, end, line);
}

// A comma where an operand is expected adds an empty operand at the comma: `1,,2` gives 1, empty,
// 2, and `,1` starts with an empty one. A trailing comma (`1,2,`) adds nothing.
void DataLineScan::ReadOperands(const char* p, const char* end, ScannedLine& line) {
  line.kind = LineKind::kData;
  bool expect_operand = true;
  for (;;) {
    p = SkipBlanksAndInlineComments(p, end);
    if (p == end || CommentAt(p, end))
      break;
    if (*p == ',') {
      if (expect_operand)
        line.operands.push_back(
            {static_cast<uint32_t>(p - text_.data()), 1, OperandKind::kEmpty, 0});
      expect_operand = true;
      ++p;
      continue;
    }
    if (!expect_operand) {
      // Something after an operand other than a comma: an expression (`WALL+1`, `3 * 4`).
      line.unclean = true;
      line.unclean_word = std::string_view(p, static_cast<size_t>(NameEnd(p + 1, end) - p));
      return;
    }
    p = ReadOperand(p, end, line);
    if (line.unclean)
      return;
    expect_operand = false;
    // A row of more cells than a block takes is refused by its count alone.
    if (line.operands.size() > static_cast<size_t>(kMaxBlockTextColumns))
      break;
  }
  // A directive with no operand at all is no data line.
  if (line.operands.empty())
    line.kind = LineKind::kOther;
}

// The plain fast path is tried first, then the general number parse with an optional minus sign:
// `-0` reads as 0, any other negative is too big. A parse that fails is a bad word; one that reads
// nothing makes the line unclean. Names keep the value 0.
const char* DataLineScan::ReadOperand(const char* p, const char* end, ScannedLine& line) {
  Operand operand;
  operand.start = static_cast<uint32_t>(p - text_.data());
  const char* stop = p;
  unsigned plain = 0;
  if (PlainOperand(p, end, plain, stop)) {
    operand.kind = plain <= 255 ? OperandKind::kNumber : OperandKind::kBigNumber;
    operand.value = static_cast<uint8_t>(plain);
  } else if ((*p == '-' && p + 1 < end && NumberStart(p + 1, end)) || NumberStart(p, end)) {
    const bool negative = *p == '-';
    const NumberParse parse = ParseAssemblyNumber(p + (negative ? 1 : 0), end);
    stop = parse.stop;
    if (!parse.ok)
      operand.kind = OperandKind::kBadWord;
    else if (parse.value > 255 || (negative && parse.value != 0))
      operand.kind = OperandKind::kBigNumber;
    else
      operand.value = static_cast<uint8_t>(parse.value);
    if (stop == p) {
      line.unclean = true;
      line.unclean_word = std::string_view(p, 1);
      return end;
    }
  } else if (IsNameStart(*p)) {
    stop = NameEnd(p, end);
    operand.kind = OperandKind::kName;
  } else {
    // A string, `<level`, `(`, `*`: no cell of a level.
    line.unclean = true;
    line.unclean_word = std::string_view(p, static_cast<size_t>(NameEnd(p + 1, end) - p));
    return end;
  }
  operand.length = static_cast<uint32_t>(stop - p);
  line.operands.push_back(operand);
  return stop;
}

// Reads from the current position to the end, so called before any Next it sees the whole text.
// `line_` advances during the pass to give each constant its line, and both cursor and line are
// restored after it.
void DataLineScan::ReadConstants() {
  if (kind_ != DataLinesKind::kAssembly)
    return;
  const char* saved_at = at_;
  const int saved_line = line_;
  const char* begin = nullptr;
  const char* end = nullptr;
  while (NextLine(begin, end)) {
    if (const std::optional<ConstantLine> constant =
            ConstantOfLine(std::string_view(begin, static_cast<size_t>(end - begin))))
      AddConstant(*constant, line_);
  }
  at_ = saved_at;
  line_ = saved_line;
}

// Takes `.define N v`, `.equ N, v`, `.set N, v`, `.const N = v` or `.const N equ v` (also
// `.label`, `.var`, `def`), `N = v`, `N := v`, `N: = v` and `N equ v`; `==` is no definition.
// Example: `WALL = $10 ; wall` gives WALL and "$10". A definition without a name gives none.
std::optional<ConstantLine> ConstantOfLine(std::string_view line) {
  const char* p = SkipBlanks(line.data(), line.data() + line.size());
  const char* end = line.data() + line.size();
  if (p == end || !IsNameStart(*p))
    return std::nullopt;
  const char* first_end = NameEnd(p, end);
  const std::string_view first(p, static_cast<size_t>(first_end - p));
  const char* q = SkipBlanks(first_end, end);
  std::string_view name;
  const auto name_then = [&](const char* at) {
    const char* stop = NameEnd(at, end);
    name = std::string_view(at, static_cast<size_t>(stop - at));
    return SkipBlanks(stop, end);
  };
  const auto constant = [&](std::string_view defined, const char* value) {
    return defined.empty()
               ? std::nullopt
               : std::optional<ConstantLine>(ConstantLine{defined, ValueOf(value, end)});
  };
  if (EqualsLower(first, ".define")) {
    q = name_then(q);
    return constant(name, q);
  }
  if (EqualsLower(first, ".equ") || EqualsLower(first, ".set")) {
    q = name_then(q);
    return q < end && *q == ',' ? constant(name, q + 1) : std::nullopt;
  }
  if (EqualsLower(first, ".const") || EqualsLower(first, ".label") || EqualsLower(first, ".var") ||
      EqualsLower(first, "def")) {
    q = name_then(q);
    if (q < end && *q == '=')
      return constant(name, q + 1);
    return KeywordAt(q, end, "equ") ? constant(name, q + 3) : std::nullopt;
  }
  // A colon after the name is passed over (`N: equ 5`), but not the one of `:=`.
  if (q < end && *q == ':' && !(q + 1 < end && q[1] == '='))
    q = SkipBlanks(q + (q + 1 < end && q[1] == ':' ? 2 : 1), end);
  if (q < end && *q == '=' && !(q + 1 < end && q[1] == '='))
    return constant(first, q + 1);
  if (end - q >= 2 && q[0] == ':' && q[1] == '=')
    return constant(first, q + 2);
  for (std::string_view keyword : {"equ", ".equ", ".set", "set"}) {
    if (KeywordAt(q, end, keyword))
      return constant(first, q + keyword.size());
  }
  return std::nullopt;
}

// The first definition of a name wins; later ones are ignored. The name points into `text_`, so
// its offset is its place in the text.
void DataLineScan::AddConstant(const ConstantLine& found, int line) {
  if (by_name_.count(found.name) != 0)
    return;
  Constant constant;
  constant.name = found.name;
  constant.expression = found.value;
  constant.offset = static_cast<uint32_t>(found.name.data() - text_.data());
  constant.line = line;
  by_name_.emplace(found.name, constants_.size());
  constants_.push_back(constant);
}

NameValue DataLineScan::ValueOf(std::string_view name, const SourceNames& given) {
  return NameValueAt(name, given, 0);
}

NameValue DataLineScan::NameValueAt(std::string_view name, const SourceNames& given, int depth) {
  const auto found = by_name_.find(name);
  // A name that the text does not define falls back to `given`, with no line of definition.
  if (found == by_name_.end()) {
    NameValue value;
    value.value = given.IsEmpty() ? std::nullopt : given.ValueOf(name);
    return value;
  }
  return Evaluate(constants_[found->second], given, depth);
}

NameValue DataLineScan::Evaluate(Constant& constant, const SourceNames& given, int depth) {
  if (constant.evaluated)
    return constant.value;
  NameValue result;
  result.defined_at = constant.line;
  // A name met again while it is being evaluated, or a chain deeper than 64, gives no value but
  // keeps the line of its definition.
  if (constant.evaluating || depth > 64)
    return result;  // a cycle: no value
  constant.evaluating = true;
  if (const std::optional<std::string> expression = AsCExpression(constant.expression)) {
    const DefineValue value = EvaluateDefine(*expression, [&](std::string_view name) {
      return NameValueAt(name, given, depth + 1).value;
    });
    if (value.ok) {
      result.value = value.value;
    } else if (!value.unknown_name.empty()) {
      // The name as it stands in the text, which outlives the expression written for C.
      const size_t at = constant.expression.find(value.unknown_name);
      if (at != std::string_view::npos)
        result.unknown_name = constant.expression.substr(at, value.unknown_name.size());
    }
  }
  constant.evaluating = false;
  constant.evaluated = true;
  constant.value = result;
  return result;
}

std::vector<SourceDefine> DataLineScan::Defines() {
  std::vector<SourceDefine> defines;
  defines.reserve(constants_.size());
  for (const Constant& constant : constants_) {
    SourceDefine define;
    define.name = constant.name;
    define.offset = constant.offset;
    // A constant never evaluated reports no value, as does one that evaluated without one.
    define.ok = constant.evaluated && constant.value.value.has_value();
    define.value = define.ok ? *constant.value.value : 0;
    defines.push_back(define);
  }
  // Sorted by offset, so the defines come in text order.
  std::sort(defines.begin(), defines.end(),
            [](const SourceDefine& a, const SourceDefine& b) { return a.offset < b.offset; });
  return defines;
}

// Rewrites assembler numbers as decimal and keeps names and other signs: `$10+%11` gives "16+3",
// while in `MAX % 4` the `%` stays a remainder. A closing `)` counts as an operand, so `(a) % 2`
// is a remainder too.
std::optional<std::string> AsCExpression(std::string_view expression) {
  std::string out;
  out.reserve(expression.size() + 8);
  const char* p = expression.data();
  const char* end = p + expression.size();
  bool after_operand = false;
  while (p < end) {
    const char c = *p;
    if (IsBlank(c)) {
      out += c;
      ++p;
      continue;
    }
    // `%` after an operand is the remainder, before one a binary number.
    const bool number = IsDigit(c) || (c == '%' && !after_operand && NumberStart(p, end)) ||
                        ((c == '$' || c == '@' || c == '&') && NumberStart(p, end));
    if (number) {
      const NumberParse parse = ParseAssemblyNumber(p, end);
      if (!parse.ok)
        return std::nullopt;
      out += std::to_string(parse.value);
      p = parse.stop;
      after_operand = true;
      continue;
    }
    if (IsNameStart(c)) {
      const char* stop = NameEnd(p, end);
      out.append(p, stop);
      p = stop;
      after_operand = true;
      continue;
    }
    // `<` and `>` before an operand take its low and high byte in 6502 assemblers: C has no
    // such operator.
    if ((c == '<' || c == '>') && !after_operand)
      return std::nullopt;
    out += c;
    after_operand = c == ')';
    ++p;
  }
  return out;
}

namespace {

// Whether one line, read on its own, is a data line of `kind` whose operands are all numbers or
// names.
bool IsCleanDataLine(std::string_view line, DataLinesKind kind, ScannedLine& scanned) {
  DataLineScan scan(line, kind);
  if (!scan.Next(scanned) || scanned.kind != LineKind::kData || scanned.unclean)
    return false;
  return std::none_of(scanned.operands.begin(), scanned.operands.end(), [](const Operand& operand) {
    return operand.kind == OperandKind::kBadWord || operand.kind == OperandKind::kEmpty;
  });
}

}  // namespace

// One pass over the lines, each looked at by its first character before it is read: most lines
// of other texts (`#` directives, comments, brackets, rows of numbers) are passed over at once.
DataLinesKind DetectKind(std::string_view text) {
  ScannedLine scanned;
  // Lines are split at LF only; the first clean data line decides the kind, and a text with none
  // gives kNone.
  size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (at < text.size()) {
    size_t stop = text.find('\n', at);
    if (stop == std::string_view::npos)
      stop = text.size();
    std::string_view line = text.substr(at, stop - at);
    at = stop + 1;
    size_t first = 0;
    while (first < line.size() && IsBlank(line[first]))
      ++first;
    if (first == line.size())
      continue;
    const char c = line[first];
    // A line starting with `D` is a name start too, so it is tried as assembly first and then as
    // BASIC.
    if (IsNameStart(c) && IsCleanDataLine(line, DataLinesKind::kAssembly, scanned))
      return DataLinesKind::kAssembly;
    if ((IsDigit(c) || c == 'D' || c == 'd') &&
        IsCleanDataLine(line, DataLinesKind::kBasic, scanned))
      return DataLinesKind::kBasic;
  }
  return DataLinesKind::kNone;
}

}  // namespace kletko::data_lines
