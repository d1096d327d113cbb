#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "source_dialect.h"
#include "source_names.h"

namespace kletko {

// What a piece of program source is, as far as finding a table of numbers in it goes.
enum class TokenKind : uint8_t {
  Number,       // a number of 0..255, `value`; -0 too
  BigNumber,    // a number below 0 or above 255
  Name,         // a name whose #define value is 0..255, `value`
  BigName,      // a name whose #define value is outside 0..255
  UnknownName,  // a name without a #define value
  BadWord,      // a word that is no number and no name: 12ab, 1.5, 0x, words of other scripts
  EmptyField,   // a separator (`,` `;`) with nothing before it
  Open,         // `{` `[` `(`, the bracket in `value`
  Close,        // `}` `]` `)`
  Other,        // any other character, a string or a character constant
  Line,         // a line break; `value` 1 when the line it ends was blank
};

// The kinds that can stand in a table's place.
inline bool IsCell(TokenKind kind) {
  return kind <= TokenKind::EmptyField;
}

// One token: 8 bytes, as a table of a million cells has a million of them.
struct SourceToken {
  static constexpr uint8_t kAfterSeparator = 0x80;

  uint32_t start = 0;
  uint16_t length = 0;  // at most 65535: longer tokens are only ever shown shortened
  uint8_t kind_and_flag = 0;
  uint8_t value = 0;

  TokenKind Kind() const { return static_cast<TokenKind>(kind_and_flag & 0x7F); }
  // A `,` or `;` stands between this token and the one before it.
  bool AfterSeparator() const { return (kind_and_flag & kAfterSeparator) != 0; }
};

// A `#define NAME VALUE` line and what VALUE came to; or an `#undef NAME` or a macro with
// parameters, after which NAME has no value (`undefined`).
struct SourceDefine {
  std::string_view name;
  uint32_t offset = 0;  // where the line starts
  bool ok = false;
  bool undefined = false;
  bool cycle = false;  // VALUE comes back to NAME through other names
  int64_t value = 0;
  std::string_view unknown_name;  // what stopped VALUE, when it was a name without a value
};

// More tokens than a text of three layers of a million cells needs, with room for the
// declarations and code around them.
inline constexpr size_t kMaxSourceTokens = 4'000'000;

// A repeat of Rust, `[VALUE; N]`, outermost where repeats nest: where it stands in the text, and
// how it is written out as a list when one of its cells changes: `shape` holds the brackets and
// commas of the list and a \x01 for each cell, in the order of the block.
struct SourceRepeat {
  uint32_t text_start = 0;
  uint32_t text_stop = 0;
  std::string shape;
};

struct SourceTokens {
  std::vector<SourceToken> tokens;
  std::vector<SourceDefine> defines;  // in the order of the text
  // Where the lexer stopped because the text holds more than kMaxSourceTokens tokens, else
  // UINT32_MAX.
  uint32_t stopped_at = UINT32_MAX;
  SourceDialect dialect;  // how the text's numbers were read
  // Rust's repeats that the reader wrote out (see ExpandRepeats).
  std::vector<SourceRepeat> repeats;
};

// Cuts program source (UTF-8, or any ASCII-compatible encoding) into tokens in one pass:
// - comments are left out: `//` and `/* */`, `#` to the end of the line (Python, and C's
//   directives), `--` and `--[[ ]]` (Lua); strings become one Other token;
// - `#define NAME VALUE` gives NAME the value of VALUE (EvaluateDefine) for the names after
//   it, `#undef` takes it back; a VALUE with names defined only later is evaluated where NAME
//   is used, as the preprocessor expands it;
// - `#if`, `#ifdef`, `#ifndef`, `#elif`, `#else` and `#endif` are followed as the preprocessor
//   does, with the names defined so far (undefined ones 0); those that do not pair up are
//   comment lines;
// - a separator is no token, but marks the next one (AfterSeparator); one right after another
//   separator, after an opening bracket, or first on a line outside brackets, is an EmptyField;
// - every line break is a Line token, except a blank line right after another one;
// - a UTF-8 byte order mark at the start is skipped.
// Offsets are those of `text`; the text must outlive the names in `defines`.
// `given` (when not null) are values of names defined before the text.
SourceTokens LexSource(std::string_view text, const SourceNames* given = nullptr);

// The line of an offset of the text, counted from 1 (CR LF, LF and CR each end a line).
int LineAt(std::string_view text, uint32_t offset);

}  // namespace kletko
