#include "source_char_rows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "source_number.h"

namespace kletko {

namespace {

// How the strings of a text write their escapes, told by the language's marks: it decides how
// an escape is read and in which fixed-length form a code without a character is written.
enum class StringLanguage : uint8_t {
  kC,       // C, C++, Java: `\x` takes every hex digit after it, octal 1 to 3 digits; writes `\ooo`
  kCSharp,  // `\x` takes 1 to 4 hex digits, `\0` alone; writes `\u00HH`
  kKotlin,  // `\uHHHH` only, `$` starts a template; writes `\u00HH`
  kLua,     // decimal `\ddd`, `\xHH`; writes `\ddd`
  kRust,    // `\xHH` up to 7F (FF in b"..."), `\0`; writes `\xHH`
  kHex,     // Python, JavaScript, Go, Ruby: `\xHH`, octal; writes `\xHH`
  kJson,    // JSON (or a list pasted alone in `[ ]`): `\uHHHH`; writes `\u00HH`
  kUnknown  // no mark: read as C would, and no escape is written
};

// The characters that would join what a cell follows: the digits of an escape, or the name of
// a Kotlin template after a `$`.
enum class Extends : uint8_t { kNone, kOctal, kDecimal, kHex, kTemplate };

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool HasWord(std::string_view text, std::string_view word) {
  for (size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + word.size())) {
    const size_t after = at + word.size();
    if ((at == 0 || !IsWordChar(text[at - 1])) &&
        (after == text.size() || !IsWordChar(text[after])))
      return true;
  }
  return false;
}

bool HasAny(std::string_view text, std::initializer_list<std::string_view> marks) {
  return std::any_of(marks.begin(), marks.end(), [&](std::string_view mark) {
    return text.find(mark) != std::string_view::npos;
  });
}

size_t SkipSpace(std::string_view text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' ||
                              text[at] == '\r' || text[at] == '\f' || text[at] == '\v'))
    ++at;
  return at;
}

// A JSON document: `[` first, or `{` and a key (`{"rows": [...]}`); a list of C or Lua pasted
// alone in `{ }` has no key.
bool LooksLikeJson(std::string_view text) {
  size_t at = SkipSpace(text, text.starts_with("\xEF\xBB\xBF") ? 3 : 0);
  if (at < text.size() && text[at] == '[')
    return true;
  if (at == text.size() || text[at] != '{')
    return false;
  at = SkipSpace(text, at + 1);
  if (at == text.size() || text[at] != '"')
    return false;
  for (++at; at < text.size() && text[at] != '"' && text[at] != '\n'; ++at) {
    if (text[at] == '\\')
      ++at;
  }
  at = SkipSpace(text, at + 1);
  return at < text.size() && text[at] == ':';
}

// The language of a text's strings by its marks; kUnknown when it shows none.
StringLanguage DetectStringLanguage(std::string_view text) {
  if (LooksLikeJson(text))
    return StringLanguage::kJson;
  const SourceDialect dialect = DetectDialect(text);
  if (dialect.lua)
    return StringLanguage::kLua;
  if (dialect.rust || HasAny(text, {"&str", "&'static str"}))
    return StringLanguage::kRust;
  if (HasAny(text, {"listOf(", "arrayOf(", "mutableListOf("}))
    return StringLanguage::kKotlin;
  if (HasAny(text, {"string[]", "string[,]", "List<string>", "new[]"}))
    return StringLanguage::kCSharp;
  if (text.find("[]string") != std::string_view::npos)
    return StringLanguage::kHex;  // Go
  if (HasWord(text, "char") || HasAny(text, {"#include", "std::", "String[]"}))
    return StringLanguage::kC;
  return StringLanguage::kUnknown;
}

// A list in `[ ]` or `( )` is no initializer of C, C++, Java or C# (theirs stand in `{ }`,
// whatever a comment says): it is Python's, JavaScript's or Ruby's, whose `\xHH` is two digits
// long.
StringLanguage LanguageOfList(StringLanguage text_language, char bracket) {
  const bool c_like = text_language == StringLanguage::kC ||
                      text_language == StringLanguage::kCSharp ||
                      text_language == StringLanguage::kUnknown;
  if (c_like && (bracket == '[' || bracket == '('))
    return StringLanguage::kHex;
  return text_language;
}

bool InClass(char c, Extends digits) {
  switch (digits) {
    case Extends::kNone:
      return false;
    case Extends::kOctal:
      return c >= '0' && c <= '7';
    case Extends::kDecimal:
      return c >= '0' && c <= '9';
    case Extends::kHex:
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    case Extends::kTemplate:
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '{';
  }
  return false;
}

// One escape read: its length from the backslash, its value, and which digits after it would
// still belong to it.
struct Escape {
  size_t length = 2;
  uint32_t value = 0;
  Extends open = Extends::kNone;
};

// Up to `most` digits of `base` from `at`; `count` tells how many were read.
uint32_t Digits(std::string_view s, size_t at, size_t most, int base, size_t& count) {
  uint32_t value = 0;
  count = 0;
  while (at + count < s.size() && count < most) {
    const int digit = HexDigitValue(s[at + count]);
    if (digit < 0 || digit >= base)
      break;
    value = std::min<uint32_t>(value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit),
                               0x110000);
    ++count;
  }
  return value;
}

// The escape at `s[0]` (a backslash) in a string of `language`.
Escape ReadEscape(std::string_view s, StringLanguage language) {
  Escape e;
  if (s.size() < 2) {
    e.length = 1;
    e.value = '\\';
    return e;
  }
  const char c = s[1];
  size_t count = 0;
  const bool lua = language == StringLanguage::kLua;
  const bool octal = language == StringLanguage::kC || language == StringLanguage::kHex ||
                     language == StringLanguage::kJson || language == StringLanguage::kUnknown;
  switch (c) {
    case 'n':
      e.value = '\n';
      return e;
    case 't':
      e.value = '\t';
      return e;
    case 'r':
      e.value = '\r';
      return e;
    case 'a':
      e.value = 7;
      return e;
    case 'b':
      e.value = 8;
      return e;
    case 'f':
      e.value = 12;
      return e;
    case 'v':
      e.value = 11;
      return e;
    case 'x': {
      const bool greedy = language == StringLanguage::kC;
      const size_t most = greedy ? 8 : language == StringLanguage::kCSharp ? 4 : 2;
      e.value = Digits(s, 2, most, 16, count);
      if (count == 0) {
        e.value = 'x';
        return e;
      }
      e.length = 2 + count;
      if (greedy) {
        while (e.length < s.size() && HexDigitValue(s[e.length]) >= 0) {
          ++e.length;
          e.value = 0x110000;
        }
      }
      if (greedy || count < most || language == StringLanguage::kUnknown)
        e.open = Extends::kHex;
      return e;
    }
    case 'u':
    case 'U': {
      if (c == 'u' && s.size() > 2 && s[2] == '{') {
        e.value = Digits(s, 3, 8, 16, count);
        if (3 + count < s.size() && s[3 + count] == '}' && count > 0) {
          e.length = 4 + count;
          return e;
        }
        e.value = 'u';
        return e;
      }
      const size_t want = c == 'u' ? 4 : 8;
      e.value = Digits(s, 2, want, 16, count);
      if (count != want) {
        e.value = static_cast<uint8_t>(c);
        return e;
      }
      e.length = 2 + count;
      return e;
    }
    default:
      break;
  }
  if (lua && c >= '0' && c <= '9') {
    e.value = Digits(s, 1, 3, 10, count);
    e.length = 1 + count;
    if (count < 3)
      e.open = Extends::kDecimal;
    return e;
  }
  if (octal && c >= '0' && c <= '7') {
    e.value = Digits(s, 1, 3, 8, count);
    e.length = 1 + count;
    if (count < 3)
      e.open = Extends::kOctal;
    return e;
  }
  // `\\`, `\"`, `\'`, `\0` (C#, Rust) and escapes of other characters stand for that character.
  e.value = c == '0' ? 0 : static_cast<uint8_t>(c);
  return e;
}

// How a string of the table is written: its quote, and whether backslashes are its own
// characters (`r"..."`, `@"..."`).
struct RowQuote {
  char quote = '"';
  bool raw = false;
  bool bytes = false;  // Rust's b"...", whose escapes reach FF
};

enum class Prefix { kNone, kPlain, kRaw, kBytes, kOther };

Prefix PrefixKind(std::string_view word) {
  if (word == "@")
    return Prefix::kRaw;
  if (word == "b" || word == "B")
    return Prefix::kBytes;
  if (word == "L" || word == "u" || word == "U" || word == "u8")
    return Prefix::kPlain;
  // C++'s R"(...)", whose parentheses are no characters of it: not read.
  if (word.ends_with('R') && word != "bR" && word != "BR")
    return Prefix::kOther;
  std::string lower(word);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  if (lower == "r" || lower == "br" || lower == "rb")
    return Prefix::kRaw;
  return Prefix::kOther;
}

// A closed string in single or double quotes (not a long string, a backquote or triple quotes).
bool IsQuotedString(std::string_view text, const SourceToken& token) {
  if (token.Kind() != TokenKind::Other || token.length < 2)
    return false;
  const char quote = text[token.start];
  if (quote != '"' && quote != '\'')
    return false;
  const size_t last = token.start + token.length - 1u;
  if (text[last] != quote)
    return false;
  // A quote after an odd count of backslashes is a character of a string left unclosed.
  size_t backslashes = 0;
  while (last - backslashes > token.start + 1u && text[last - backslashes - 1] == '\\')
    ++backslashes;
  if (backslashes % 2 == 1)
    return false;
  // '''...''' and """...""" are one token beginning with three quotes.
  return !(token.length >= 6 && text[token.start + 1] == quote && text[token.start + 2] == quote);
}

// The prefix that the token `i` makes for the string right after it, or kNone when it is none.
Prefix PrefixAt(std::string_view text, const std::vector<SourceToken>& tokens, size_t i) {
  const SourceToken& token = tokens[i];
  if (i + 1 >= tokens.size() || token.start + token.length != tokens[i + 1].start ||
      !IsQuotedString(text, tokens[i + 1]))
    return Prefix::kNone;
  const TokenKind kind = token.Kind();
  const bool word = kind == TokenKind::Name || kind == TokenKind::UnknownName ||
                    kind == TokenKind::BigName || kind == TokenKind::BadWord;
  const bool at_sign = kind == TokenKind::Other && token.length == 1 && text[token.start] == '@';
  if (!word && !at_sign)
    return Prefix::kNone;
  return PrefixKind(text.substr(token.start, token.length));
}

// One element of a list of strings: a string with its prefix, if any (`r"..."`, `@"..."`), or
// Python's `list("...")` of one string.
struct Element {
  bool found = false;
  Prefix prefix = Prefix::kNone;
  size_t string = 0;  // the string's token
  size_t last = 0;    // the element's last token
};

Element ElementAt(std::string_view text, const std::vector<SourceToken>& tokens, size_t i) {
  Element element;
  const SourceToken& token = tokens[i];
  if (IsQuotedString(text, token)) {
    element.found = true;
    element.string = element.last = i;
    return element;
  }
  if (const Prefix prefix = PrefixAt(text, tokens, i); prefix != Prefix::kNone) {
    element.found = prefix != Prefix::kOther;  // f"...", whose braces are code
    element.prefix = prefix;
    element.string = element.last = i + 1;
    return element;
  }
  const auto is = [&](size_t at, TokenKind kind, char bracket) {
    return tokens[at].Kind() == kind && tokens[at].value == static_cast<uint8_t>(bracket);
  };
  if (token.Kind() == TokenKind::UnknownName && text.substr(token.start, token.length) == "list" &&
      i + 3 < tokens.size() && is(i + 1, TokenKind::Open, '(') &&
      IsQuotedString(text, tokens[i + 2]) && is(i + 3, TokenKind::Close, ')')) {
    element.found = true;
    element.string = i + 2;
    element.last = i + 3;
  }
  return element;
}

// Names before `(` of calls that make lists: listOf("..", ".."), Arrays.asList("..", "..").
bool MakesList(std::string_view name) {
  return name == "listOf" || name == "arrayOf" || name == "mutableListOf" || name == "asList" ||
         name == "of";
}

// A run of tokens that is a list of strings and nothing else: the elements of one bracket
// group, or the whole text.
struct Candidate {
  size_t first = 0;  // tokens [first, stop)
  size_t stop = 0;
  char bracket = 0;       // the group's opening bracket, 0 for the whole text
  bool one_line = false;  // two strings stand on one line
};

struct Group {
  size_t first = 0;
  char bracket = 0;
  bool ok = true;
  size_t strings = 0;
  bool saw_line = false;
  bool one_line = false;
  size_t numbers = 0;
};

// Every group of the text whose elements are two or more strings, handed to `take` as found,
// in one pass; true when a group in `{ }` or `[ ]` holds two numbers or more (the text has a
// table of numbers). The whole text is such a group when it holds only strings, one a line
// (the rows of a list pasted alone).
template <typename Take>
bool FindCandidates(std::string_view text, const std::vector<SourceToken>& tokens, Take&& take) {
  // Groups nested deeper than this are no list of a level: they are counted, not kept, so that
  // a text of a million `[` takes no memory for them.
  constexpr size_t kMaxDepth = 256;
  bool numbers_in_brackets = false;
  std::vector<Group> open;
  size_t too_deep = 0;
  open.push_back({});
  const auto finish = [&](const Group& group, size_t stop) {
    if (group.numbers >= 2 && group.bracket != '(')
      numbers_in_brackets = true;
    if (group.ok && group.strings >= 2 && !(group.bracket == 0 && group.one_line))
      take(Candidate{group.first, stop, group.bracket, group.one_line});
  };
  size_t last_significant = SIZE_MAX;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const SourceToken& token = tokens[i];
    Group& top = open.back();
    switch (token.Kind()) {
      case TokenKind::Line:
        top.saw_line = true;
        continue;
      case TokenKind::Open: {
        top.ok = false;
        if (open.size() >= kMaxDepth || too_deep > 0) {
          ++too_deep;
          break;
        }
        Group group;
        group.first = i + 1;
        group.bracket = static_cast<char>(token.value);
        if (group.bracket == '(' && last_significant != SIZE_MAX) {
          const SourceToken& before = tokens[last_significant];
          const std::string_view name = text.substr(before.start, before.length);
          const bool call = before.Kind() == TokenKind::Close ||
                            (IsWordChar(name.empty() ? ' ' : name.back()) && !MakesList(name));
          group.ok = !call;
        }
        open.push_back(group);
        break;
      }
      case TokenKind::Close:
        if (too_deep > 0) {
          --too_deep;
        } else if (open.size() > 1) {
          finish(open.back(), i);
          open.pop_back();
        } else {
          // Rows pasted with the bracket that closed them, but not the one that opened them.
          finish(top, i);
          top.ok = false;
        }
        break;
      default: {
        const Element element = ElementAt(text, tokens, i);
        if (!element.found) {
          top.ok = false;
          if (token.Kind() == TokenKind::Number || token.Kind() == TokenKind::BigNumber)
            ++top.numbers;
          break;
        }
        const bool separated = token.AfterSeparator() || (top.bracket == 0 && top.saw_line);
        if (top.strings > 0 && !separated)
          top.ok = false;
        if (top.strings > 0 && !top.saw_line)
          top.one_line = true;
        ++top.strings;
        top.saw_line = false;
        i = element.last;
        break;
      }
    }
    last_significant = i;
  }
  while (!open.empty()) {
    finish(open.back(), tokens.size());
    open.pop_back();
  }
  return numbers_in_brackets;
}

// Writes the changed cells of a table of strings as characters, or as the language's escapes.
class CharacterSpelling final : public CellSpelling {
 public:
  CharacterSpelling(StringLanguage language, bool uses_escapes, size_t width,
                    std::vector<RowQuote> rows, std::vector<std::pair<uint32_t, Extends>> open)
      : language_(language),
        uses_escapes_(uses_escapes),
        width_(width),
        rows_(std::move(rows)),
        after_open_escape_(std::move(open)) {}

  int Spell(size_t index, std::string_view old, unsigned char code, char* out) const override {
    (void)old;
    const RowQuote& row = rows_[std::min(index / width_, rows_.size() - 1)];
    if (InClass(static_cast<char>(code), OpenEscapeBefore(index)))
      return -1;  // the escape before the cell would take the character in
    if (code >= 0x20 && code < 0x7F) {
      const bool special = code == static_cast<unsigned char>(row.quote) || code == '\\' ||
                           (code == '$' && language_ == StringLanguage::kKotlin);
      if (!special) {
        out[0] = static_cast<char>(code);
        return 1;
      }
      if (row.raw)
        return -1;
      out[0] = '\\';
      out[1] = static_cast<char>(code);
      return 2;
    }
    if (row.raw || !uses_escapes_)
      return -1;
    return EscapeOf(code, row, out);
  }

 private:
  Extends OpenEscapeBefore(size_t index) const {
    const auto found = std::lower_bound(
        after_open_escape_.begin(), after_open_escape_.end(), index,
        [](const std::pair<uint32_t, Extends>& entry, size_t at) { return entry.first < at; });
    if (found == after_open_escape_.end() || found->first != index)
      return Extends::kNone;
    return found->second;
  }

  static int HexEscape(unsigned char code, char* out) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    out[0] = '\\';
    out[1] = 'x';
    out[2] = kHexDigits[code >> 4];
    out[3] = kHexDigits[code & 15];
    return 4;
  }

  // The code in the language's escape of fixed length, so that no character after it joins it.
  int EscapeOf(unsigned char code, const RowQuote& row, char* out) const {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    switch (language_) {
      case StringLanguage::kC:
        out[0] = '\\';
        out[1] = static_cast<char>('0' + (code >> 6));
        out[2] = static_cast<char>('0' + ((code >> 3) & 7));
        out[3] = static_cast<char>('0' + (code & 7));
        return 4;
      case StringLanguage::kLua:
        out[0] = '\\';
        out[1] = static_cast<char>('0' + code / 100);
        out[2] = static_cast<char>('0' + code / 10 % 10);
        out[3] = static_cast<char>('0' + code % 10);
        return 4;
      case StringLanguage::kJson:
        if (row.bytes)
          return HexEscape(code, out);
        [[fallthrough]];
      case StringLanguage::kCSharp:
      case StringLanguage::kKotlin:
        std::memcpy(out, "\\u00", 4);
        out[4] = kHexDigits[code >> 4];
        out[5] = kHexDigits[code & 15];
        return 6;
      case StringLanguage::kRust:
        if (code > 0x7F && !row.bytes)
          return -1;
        [[fallthrough]];
      case StringLanguage::kHex:
        return HexEscape(code, out);
      case StringLanguage::kUnknown:
        break;
    }
    return -1;
  }

  const StringLanguage language_;
  const bool uses_escapes_;
  const size_t width_;
  const std::vector<RowQuote> rows_;
  // The cells that follow an escape which more digits would lengthen, in the block's order.
  const std::vector<std::pair<uint32_t, Extends>> after_open_escape_;
};

QString Shortened(std::string_view text) {
  constexpr qsizetype kShown = 30;
  QString word = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (word.size() > kShown)
    word = word.left(kShown) + QChar(0x2026);
  return word;
}

// Why a list of strings is no table, in offsets: lines and words are made only for the refusal
// that is shown, not for every list of a text.
struct Refusal {
  BlockTextProblem problem = BlockTextProblem::None;
  uint32_t at = 0;  // where the line is told from
  uint32_t word_at = 0;
  uint32_t word_length = 0;
  int count = 0;
  int expected = 0;
  uint32_t longest_at = 0;  // the longest string, for RaggedString
};

BlockTextReading ReadingOf(const Refusal& refusal, std::string_view text) {
  BlockTextReading reading;
  reading.problem = refusal.problem;
  reading.line = LineAt(text, refusal.at);
  reading.word = Shortened(text.substr(refusal.word_at, refusal.word_length));
  reading.count = refusal.count;
  reading.expected = refusal.expected;
  if (refusal.problem == BlockTextProblem::RaggedString)
    reading.first_line = LineAt(text, refusal.longest_at);
  return reading;
}

// Reads the strings of a list into cells, one list after another in the same buffers, as a
// text may hold a million small lists.
class CandidateReader {
 public:
  CandidateReader(std::string_view text, const std::vector<SourceToken>& tokens)
      : text_(text), tokens_(tokens) {}

  // Reads the list into the buffers: its size, or why it is no table.
  Refusal Read(const Candidate& candidate, StringLanguage language) {
    language_ = LanguageOfList(language, candidate.bracket);
    cells_.clear();
    quotes_.clear();
    row_starts_.clear();
    string_at_.clear();
    open_.clear();
    uses_escapes_ = false;
    width_ = 0;
    for (size_t i = candidate.first; i < candidate.stop; ++i) {
      if (tokens_[i].Kind() == TokenKind::Line)
        continue;
      RowQuote quote;
      const Element element = ElementAt(text_, tokens_, i);
      i = element.last;
      quote.raw = element.prefix == Prefix::kRaw;
      quote.bytes = element.prefix == Prefix::kBytes;
      const SourceToken& string = tokens_[element.string];
      quote.quote = text_[string.start];
      if (quotes_.size() >= static_cast<size_t>(kMaxBlockTextRows))
        return {BlockTextProblem::TooManyRows, string.start};
      quotes_.push_back(quote);
      string_at_.push_back(static_cast<uint32_t>(element.string));
      row_starts_.push_back(static_cast<uint32_t>(cells_.size()));
      if (const Refusal refused = ReadString(string, quote);
          refused.problem != BlockTextProblem::None)
        return refused;
    }
    row_starts_.push_back(static_cast<uint32_t>(cells_.size()));
    size_t longest = 0;
    for (size_t row = 0; row + 1 < row_starts_.size(); ++row) {
      const size_t length = row_starts_[row + 1] - row_starts_[row];
      if (length > width_) {
        width_ = length;
        longest = row;
      }
    }
    for (size_t row = 0; row + 1 < row_starts_.size(); ++row) {
      const size_t length = row_starts_[row + 1] - row_starts_[row];
      if (length < width_) {
        const SourceToken& string = tokens_[string_at_[row]];
        Refusal refused{BlockTextProblem::RaggedString, string.start};
        refused.word_at = string.start + 1;
        refused.word_length = string.length - 2u;
        refused.count = static_cast<int>(length);
        refused.expected = static_cast<int>(width_);
        refused.longest_at = tokens_[string_at_[longest]].start;
        return refused;
      }
    }
    return {};
  }

  size_t CellCount() const { return cells_.size(); }
  size_t Width() const { return width_; }

  // The table of the list read last.
  CharacterRows Take() {
    CharacterRows rows;
    std::vector<uint8_t> codes(cells_.size());
    for (size_t i = 0; i < codes.size(); ++i)
      codes[i] = cells_[i].value;
    rows.reading.block =
        CellBlock(static_cast<int>(width_), static_cast<int>(quotes_.size()), 1, std::move(codes));
    rows.cells = std::move(cells_);
    rows.spelling = std::make_shared<CharacterSpelling>(language_, uses_escapes_, width_,
                                                        std::move(quotes_), std::move(open_));
    return rows;
  }

 private:
  // The cells of one string, appended to the buffers.
  Refusal ReadString(const SourceToken& string, const RowQuote& quote) {
    const size_t row_first = cells_.size();
    const std::string_view body = text_.substr(string.start + 1, string.length - 2u);
    const uint32_t base = string.start + 1;
    size_t at = 0;
    Extends open_before = Extends::kNone;
    while (at < body.size()) {
      const auto c = static_cast<uint8_t>(body[at]);
      SourceToken cell;
      cell.start = base + static_cast<uint32_t>(at);
      cell.kind_and_flag = static_cast<uint8_t>(TokenKind::Number);
      size_t length = 1;
      uint32_t value = c;
      Extends opens = Extends::kNone;
      if (c >= 0x80) {
        size_t stop = at + 1;
        while (stop < body.size() && (static_cast<uint8_t>(body[stop]) & 0xC0) == 0x80)
          ++stop;
        return NotAscii(cell.start, stop - at);
      }
      if (c == '\\' && !quote.raw) {
        const Escape escape = ReadEscape(body.substr(at), language_);
        length = escape.length;
        value = escape.value;
        opens = escape.open;
        uses_escapes_ = true;
        if (value > 0xFF)
          return NotAscii(cell.start, length);
      } else if (c == '$' && language_ == StringLanguage::kKotlin) {
        opens = Extends::kTemplate;
      }
      if (cells_.size() - row_first >= static_cast<size_t>(kMaxBlockTextColumns))
        return {BlockTextProblem::TooManyNumbers, string.start};
      if (open_before != Extends::kNone)
        open_.emplace_back(static_cast<uint32_t>(cells_.size()), open_before);
      cell.length = static_cast<uint16_t>(length);
      cell.value = static_cast<uint8_t>(value);
      cells_.push_back(cell);
      open_before = opens;
      at += length;
    }
    return {};
  }

  static Refusal NotAscii(uint32_t at, size_t length) {
    Refusal refused{BlockTextProblem::NotAscii, at};
    refused.word_at = at;
    refused.word_length = static_cast<uint32_t>(length);
    return refused;
  }

  const std::string_view text_;
  const std::vector<SourceToken>& tokens_;
  StringLanguage language_ = StringLanguage::kUnknown;
  std::vector<SourceToken> cells_;
  std::vector<RowQuote> quotes_;
  std::vector<uint32_t> row_starts_;  // the first cell of each string, and the end
  std::vector<uint32_t> string_at_;   // the token of each string
  std::vector<std::pair<uint32_t, Extends>> open_;
  bool uses_escapes_ = false;
  size_t width_ = 0;
};

}  // namespace

std::optional<CharacterRows> ReadCharacterRows(std::string_view text, const SourceTokens& lexed) {
  const std::vector<SourceToken>& tokens = lexed.tokens;
  std::optional<StringLanguage> language;  // told at the first list: most texts have none
  CandidateReader reader(text, tokens);
  // The level is the list of the most cells, one string a line as levels are written; a list on
  // one line (of names, of words that happen to be of one length) only where there is no other.
  struct Best {
    std::optional<Candidate> candidate;
    size_t cells = 0;
  };
  Best rows_list;
  Best one_line_list;
  std::optional<Refusal> refused;
  size_t refused_tokens = 0;
  const bool numbers_in_brackets = FindCandidates(text, tokens, [&](const Candidate& candidate) {
    if (!language)
      language = DetectStringLanguage(text);
    const Refusal refusal = reader.Read(candidate, *language);
    if (refusal.problem == BlockTextProblem::None) {
      // Rows of one character are no level: C's characters ('#', '.'), a column of quoted
      // values.
      Best& best = candidate.one_line ? one_line_list : rows_list;
      if (reader.Width() > 1 && reader.CellCount() > best.cells) {
        best.candidate = candidate;
        best.cells = reader.CellCount();
      }
      return;
    }
    // Strings on one line are words or messages, not the rows of a level: they refuse nothing.
    const size_t count = candidate.stop - candidate.first;
    if (!candidate.one_line && (!refused || count > refused_tokens)) {
      refused = refusal;
      refused_tokens = count;
    }
  });
  // A table of numbers that its reader refused tells the user more than a list on one line or
  // a list of strings that are no table either.
  const std::optional<Candidate>& best =
      rows_list.candidate || numbers_in_brackets ? rows_list.candidate : one_line_list.candidate;
  if (best) {
    reader.Read(*best, *language);
    return reader.Take();
  }
  if (!refused || numbers_in_brackets)
    return std::nullopt;
  CharacterRows rows;
  rows.reading = ReadingOf(*refused, text);
  return rows;
}

}  // namespace kletko
