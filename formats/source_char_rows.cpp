#include "source_char_rows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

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
  kUnknown  // no mark: read as C would, and no escape is written
};

// The digits that would lengthen an escape which a cell follows.
enum class Extends : uint8_t { kNone, kOctal, kDecimal, kHex };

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

// The language of a text's strings by its marks; kUnknown when it shows none.
StringLanguage DetectStringLanguage(std::string_view text) {
  const SourceDialect dialect = DetectDialect(text);
  if (dialect.lua)
    return StringLanguage::kLua;
  if (dialect.rust || HasAny(text, {"&str", "&'static str"}))
    return StringLanguage::kRust;
  if (HasAny(text, {"listOf(", "arrayOf(", "mutableListOf("}))
    return StringLanguage::kKotlin;
  if (HasAny(text, {"string[]", "string[,]", "List<string>", "new[]"}))
    return StringLanguage::kCSharp;
  if (HasWord(text, "char") || HasAny(text, {"#include", "std::", "String[]", "String "}))
    return StringLanguage::kC;
  if (text.find("[]string") != std::string_view::npos)
    return StringLanguage::kHex;
  return StringLanguage::kUnknown;
}

// A list in `[ ]` or `( )` without a mark of C, C#, Java or Lua is Python's, JavaScript's or
// Ruby's, whose `\xHH` is two digits long.
StringLanguage LanguageOfList(StringLanguage text_language, char bracket) {
  if (text_language == StringLanguage::kUnknown && (bracket == '[' || bracket == '('))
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
  }
  return false;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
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
    const int digit = HexValue(s[at + count]);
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
                     language == StringLanguage::kUnknown;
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
        while (e.length < s.size() && HexValue(s[e.length]) >= 0) {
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
  if (text[token.start + token.length - 1] != quote)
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
};

// Every group of the text whose elements are two or more strings, in one pass.
std::vector<Candidate> FindCandidates(std::string_view text,
                                      const std::vector<SourceToken>& tokens) {
  std::vector<Candidate> found;
  std::vector<Group> open;
  open.push_back({});
  const auto finish = [&](const Group& group, size_t stop) {
    if (group.ok && group.strings >= 2)
      found.push_back({group.first, stop, group.bracket, group.one_line});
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
        if (open.size() > 1) {
          finish(open.back(), i);
          open.pop_back();
        } else {
          top.ok = false;
        }
        break;
      default: {
        const Prefix prefix = PrefixAt(text, tokens, i);
        if (prefix == Prefix::kNone && !IsQuotedString(text, token)) {
          top.ok = false;
          break;
        }
        if (prefix == Prefix::kOther)
          top.ok = false;
        const bool separated = token.AfterSeparator() || (top.bracket == 0 && top.saw_line);
        if (top.strings > 0 && !separated)
          top.ok = false;
        if (top.strings > 0 && !top.saw_line)
          top.one_line = true;
        ++top.strings;
        top.saw_line = false;
        if (prefix != Prefix::kNone)
          ++i;
        break;
      }
    }
    last_significant = i;
  }
  while (!open.empty()) {
    finish(open.back(), tokens.size());
    open.pop_back();
  }
  return found;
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
        out[0] = '\\';
        out[1] = 'x';
        out[2] = kHexDigits[code >> 4];
        out[3] = kHexDigits[code & 15];
        return 4;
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

// The table that a candidate's strings make, or why they make none.
class CandidateReader {
 public:
  CandidateReader(std::string_view text, const std::vector<SourceToken>& tokens)
      : text_(text), tokens_(tokens) {}

  CharacterRows Read(const Candidate& candidate, StringLanguage language) {
    language_ = LanguageOfList(language, candidate.bracket);
    CharacterRows rows;
    std::vector<RowQuote> quotes;
    std::vector<uint32_t> row_starts;  // the first cell of each string
    std::vector<uint32_t> string_at;   // the token of each string
    std::vector<std::pair<uint32_t, Extends>> open;
    bool uses_escapes = false;
    for (size_t i = candidate.first; i < candidate.stop; ++i) {
      const SourceToken& token = tokens_[i];
      if (token.Kind() == TokenKind::Line)
        continue;
      RowQuote quote;
      const Prefix prefix = PrefixAt(text_, tokens_, i);
      if (prefix != Prefix::kNone)
        ++i;
      quote.raw = prefix == Prefix::kRaw;
      quote.bytes = prefix == Prefix::kBytes;
      const SourceToken& string = tokens_[i];
      quote.quote = text_[string.start];
      if (quotes.size() >= static_cast<size_t>(kMaxBlockTextRows))
        return Refused(BlockTextProblem::TooManyRows, string.start);
      quotes.push_back(quote);
      string_at.push_back(static_cast<uint32_t>(i));
      row_starts.push_back(static_cast<uint32_t>(rows.cells.size()));
      if (std::optional<CharacterRows> refused =
              ReadString(string, quote, rows.cells, open, uses_escapes))
        return std::move(*refused);
    }
    row_starts.push_back(static_cast<uint32_t>(rows.cells.size()));
    size_t width = 0;
    size_t longest = 0;
    for (size_t row = 0; row + 1 < row_starts.size(); ++row) {
      const size_t length = row_starts[row + 1] - row_starts[row];
      if (length > width) {
        width = length;
        longest = row;
      }
    }
    for (size_t row = 0; row + 1 < row_starts.size(); ++row) {
      const size_t length = row_starts[row + 1] - row_starts[row];
      if (length < width) {
        const SourceToken& string = tokens_[string_at[row]];
        CharacterRows refused = Refused(BlockTextProblem::RaggedString, string.start);
        refused.reading.word = Shortened(text_.substr(string.start + 1, string.length - 2u));
        refused.reading.count = static_cast<int>(length);
        refused.reading.expected = static_cast<int>(width);
        refused.reading.first_line = static_cast<int>(tokens_[string_at[longest]].start);
        return refused;
      }
    }
    const size_t height = quotes.size();
    std::vector<uint8_t> codes(rows.cells.size());
    for (size_t i = 0; i < codes.size(); ++i)
      codes[i] = rows.cells[i].value;
    rows.reading.block =
        CellBlock(static_cast<int>(width), static_cast<int>(height), 1, std::move(codes));
    rows.spelling = std::make_shared<CharacterSpelling>(language_, uses_escapes, width,
                                                        std::move(quotes), std::move(open));
    return rows;
  }

 private:
  // A refusal whose `line` (and `first_line`) hold offsets until one refusal is chosen: lines
  // are counted once, not for every list of a text.
  static CharacterRows Refused(BlockTextProblem problem, uint32_t offset) {
    CharacterRows rows;
    rows.reading.problem = problem;
    rows.reading.line = static_cast<int>(offset);
    return rows;
  }

  CharacterRows NotAscii(uint32_t offset, size_t length) const {
    CharacterRows rows = Refused(BlockTextProblem::NotAsciiCharacter, offset);
    rows.reading.word = Shortened(text_.substr(offset, length));
    return rows;
  }

  // The cells of one string, appended to `cells`.
  std::optional<CharacterRows> ReadString(const SourceToken& string, const RowQuote& quote,
                                          std::vector<SourceToken>& cells,
                                          std::vector<std::pair<uint32_t, Extends>>& open,
                                          bool& uses_escapes) const {
    const size_t row_first = cells.size();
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
        uses_escapes = true;
        if (value > 0xFF)
          return NotAscii(cell.start, length);
      }
      if (cells.size() - row_first >= static_cast<size_t>(kMaxBlockTextColumns)) {
        CharacterRows refused = Refused(BlockTextProblem::TooManyNumbers, string.start);
        return refused;
      }
      if (open_before != Extends::kNone)
        open.emplace_back(static_cast<uint32_t>(cells.size()), open_before);
      cell.length = static_cast<uint16_t>(length);
      cell.value = static_cast<uint8_t>(value);
      cells.push_back(cell);
      open_before = opens;
      at += length;
    }
    return std::nullopt;
  }

  const std::string_view text_;
  const std::vector<SourceToken>& tokens_;
  StringLanguage language_ = StringLanguage::kUnknown;
};

// Characters of one quote and one cell each, in single quotes: C's, Go's or Rust's characters.
bool IsListOfCharacters(const CharacterRows& rows, std::string_view text) {
  return rows.reading.block.Width() == 1 && !rows.cells.empty() &&
         std::all_of(rows.cells.begin(), rows.cells.end(), [&](const SourceToken& cell) {
           return cell.start > 0 && text[cell.start - 1] == '\'';
         });
}

}  // namespace

std::optional<CharacterRows> ReadCharacterRows(std::string_view text, const SourceTokens& lexed) {
  const std::vector<SourceToken>& tokens = lexed.tokens;
  const std::vector<Candidate> candidates = FindCandidates(text, tokens);
  if (candidates.empty())
    return std::nullopt;
  const StringLanguage language = DetectStringLanguage(text);
  CandidateReader reader(text, tokens);
  std::optional<CharacterRows> best;
  std::optional<CharacterRows> refused;
  size_t refused_rows = 0;
  for (const Candidate& candidate : candidates) {
    CharacterRows rows = reader.Read(candidate, language);
    if (rows.reading.problem == BlockTextProblem::None) {
      if (rows.reading.block.IsEmpty() || IsListOfCharacters(rows, text))
        continue;
      if (!best || rows.cells.size() > best->cells.size())
        best = std::move(rows);
      continue;
    }
    // Strings on one line are words or messages, not the rows of a level: they refuse nothing.
    if (candidate.one_line)
      continue;
    const size_t count = candidate.stop - candidate.first;
    if (!refused || count > refused_rows) {
      refused = std::move(rows);
      refused_rows = count;
    }
  }
  if (best)
    return best;
  if (refused) {
    BlockTextReading& reading = refused->reading;
    reading.line = LineAt(text, static_cast<uint32_t>(reading.line));
    if (reading.problem == BlockTextProblem::RaggedString)
      reading.first_line = LineAt(text, static_cast<uint32_t>(reading.first_line));
  }
  return refused;
}

}  // namespace kletko
