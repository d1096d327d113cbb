#pragma once

// The lexer behind LexSource, in three files by what it reads: source_lexer.cpp (numbers, names,
// separators, brackets and lines), source_lexer_skips.cpp (comments and strings) and
// source_lexer_directives.cpp (`#define` and the other lines that start with `#`).

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "fresh_memory.h"
#include "source_conditionals.h"
#include "source_lexer.h"

namespace kletko::lexing {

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

extern const CharClasses kClasses;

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

// Where a number may end without a further look: the common cases of a table.
inline bool EndsPlainNumber(char c) {
  const uint8_t cls = ClassOf(c);
  return cls == kBlank || cls == kNewline || cls == kSeparator || cls == kCloseBracket;
}

class Lexer {
 public:
  Lexer(std::string_view text, const SourceNames* given)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), given_(given) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
      p_ += 3;
    text_begin_ = p_;
    if (text.find('#') != std::string_view::npos)
      conditionals_ = PairConditionals(text);
    dialect_ = DetectDialect(text);
    out_.dialect = dialect_;
    // As many tokens as the text may hold, up to the limit: growing would copy and touch it all
    // again. Pages that no token reaches are never touched.
    out_.tokens.reserve(std::min<size_t>(text.size() + 16, kMaxSourceTokens));
    AdviseLargeBuffer(out_.tokens.data(), out_.tokens.capacity() * sizeof(SourceToken));
  }

  SourceTokens Run();

 private:
  enum class Last { kStart, kSeparator, kOpen, kToken };

  uint32_t Offset(const char* at) const { return static_cast<uint32_t>(at - begin_); }

  void Emit(TokenKind kind, const char* start, const char* stop, uint8_t value);

  void Stop(const char* at);

  // Ends the line at `p_` (a CR, LF or CR LF) and moves past it.
  void LineBreak();

  // A line break inside a comment, a string or a skipped line: the next line is not blank.
  void LineBreakInside();

  const char* WordEnd(const char* p) const;

  // A plain number at `p`, as most cells of a table are: up to three decimal digits, or 0x and
  // two hexadecimal digits, then a separator, blank, line end or closing bracket.
  bool PlainNumber(const char* p, unsigned& value, const char*& stop) const;

  // A run of plain numbers, each followed by blanks and at most one separator: the body of most
  // tables, read in a loop of its own that keeps its state in locals. Anything else goes back to
  // the general path.
  void NumberRun();

  // Brackets that follow each other, each a token.
  void BracketRun();

  // A number from `digits` on; `start` is its minus sign when it has one.
  void Number(const char* start, const char* digits);

  void EmitNumber(const char* start, const char* digits, const char* stop, unsigned value);

  void Name();

  // The define that gives `name` its value now, or -1. The last name asked for is kept, as a
  // table names the same few again and again.
  int DefineIndex(std::string_view name);

  // The value given for `name` from outside the text, if any.
  std::optional<int64_t> GivenValue(std::string_view name) const;

  void Separator();

  void SkipToLineEnd();

  void Slash();

  void Minus();

  // `--` starts a Lua comment unless it is C's decrement: right after a name or a bracket, or
  // right before a name or a bracket.
  bool StartsLuaComment() const;

  void LuaComment();

  // `]`, `level` times `=`, `]` at `p_`.
  bool ClosesLongBracket(ptrdiff_t level) const;

  // Passes over a long bracket's body up to its `]`, `level` `=`, `]`.
  void SkipLongBracket(ptrdiff_t level);

  void Quote();

  // A Lua long string at `p_`: `[[`, or `[` with `=` signs and `[`. False when it is none.
  bool LuaLongString();

  // A 0 before further digits that the dialect reads as octal: not a plain number.
  bool OctalAt(const char* p) const {
    return dialect_.zero_is_octal && *p == '0' && p + 1 < end_ && p[1] >= '0' && p[1] <= '9';
  }

  // A string of several lines: `...` or a triple-quoted one. Its token comes first, then the
  // line breaks inside it.
  void MultilineString(char quote, int count);

  void Hash();

  // Only blanks stand before `p_` on its line.
  bool AtLineStart() const;

  std::string_view WordAt(const char* q) const;

  const char* SkipBlanks(const char* q) const;

  void Directive();

  // To the end of the line, following C's `\` at the end of a line on to the next.
  void SkipLogicalLine();

  // The line break at `p_` follows a `\`.
  bool ContinuesLine() const;

  // The paired conditional directive whose `#` is at `offset`, or -1.
  int ConditionalAt(uint32_t offset);

  // Follows a group of conditional directives from its directive `index`: the branch whose
  // condition holds is read, the others passed over.
  void Conditional(int index);

  // Whether the condition of `#if`, `#elif`, `#ifdef` or `#ifndef` holds. An `#if` or `#elif`
  // line is read to its end.
  bool ConditionHolds(const ConditionalDirective& directive);

  // Whether `name` is defined, with or without a value.
  bool IsDefined(std::string_view name) const;

  // Passes over the text up to `target`, keeping count of its lines.
  void SkipTo(const char* target);

  // The value of the define `index` now: its own, or for a value with names that had none
  // when it was defined, that value evaluated with the names as they stand.
  std::optional<int64_t> ValueNow(int index, int depth);

  // The value a name has now: a define's or a given one.
  std::optional<int64_t> NameValueNow(std::string_view name, int depth);

  // From the line at `p_` on, `name` has no value.
  void Undefine(std::string_view name);

  void Define(const char* q);

  // The text of a #define's value from `p_` to the end of its line, lines continued with `\`
  // joined and comments taken out; `p_` ends at the line's end.
  std::string DefineText();

  const char* const begin_;
  const char* p_;
  const char* const end_;
  const SourceNames* const given_;
  const char* text_begin_ = nullptr;  // after a byte order mark
  SourceDialect dialect_;
  // The end of the line on which a `'` found no closing quote: every later `'` on that line
  // finds none either, and is not looked after again.
  const char* single_quote_unclosed_to_ = nullptr;
  SourceTokens out_;
  std::unordered_map<std::string_view, int> by_name_;
  std::vector<ConditionalDirective> conditionals_;
  size_t conditional_cursor_ = 0;
  std::vector<bool> branch_taken_;  // of each open group: whether a branch was read
  // For each define: the text of its value, kept where it had no value when defined.
  std::vector<std::string> later_values_;
  struct LaterValue {
    uint64_t generation = UINT64_MAX;
    std::optional<int64_t> value;
    bool evaluating = false;
  };
  std::vector<LaterValue> later_cache_;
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

}  // namespace kletko::lexing
