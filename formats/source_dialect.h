#pragma once

#include <string_view>

namespace kletko {

// What the language of a text changes in reading it, as far as tables go.
struct SourceDialect {
  // A number with a leading 0 is octal: C, C++, Java, Go and JavaScript. C#, Rust and Lua read
  // it as decimal, and so do rows of plain numbers without brackets (CSV, our own coding).
  bool zero_is_octal = true;
  // `[[ ]]` and `[==[ ]==]` are long strings: Lua.
  bool lua = false;
  // `[VALUE; N]` repeats VALUE: Rust.
  bool rust = false;
  // Numbers as assemblers and BASIC write them: `$0D`, `%0101`, `0Dh`, `&H0D`, `@17`.
  bool assembly = false;
};

// Tells the dialect by the marks that only some languages write: `let`, `fn`, `: [[u8`, an
// array type such as `[u8;` (Rust);
// `int[,]`, `new int[`, `byte[,]`, `new byte[` (C#); `local NAME =`, or a `-- ` comment line in
// a text with `= {` (Lua); no bracket at all (plain rows).
SourceDialect DetectDialect(std::string_view text);

}  // namespace kletko
