#pragma once

#include <cstdint>
#include <type_traits>

namespace kletko {

// How a number is written in program source, so that another value can be written alike:
// 0x1F, 0X1f, 0b0000_1111, 0o17, 007, 12u, 0xFFUL, 5u8, 5_u8, 1'000.
struct NumberNotation {
  uint8_t base = 10;          // 2, 8, 10 or 16
  uint8_t prefix_length = 0;  // 0, 1 (C's octal 0) or 2
  char prefix[2] = {};        // "0x", "0X", "0b", "0B", "0o", "0O" or "0"; "$", "%", "@",
                              // "&H" and the like in assembly and BASIC
  uint8_t digits = 0;         // digits written, separators not counted
  bool leading_zero = false;  // the first of several digits is 0
  char letter_case = 0;       // 'a' or 'A' for hexadecimal letters written, 0 for none
  char separator = 0;         // '_' or '\'' between digits, or 0
  uint8_t group = 0;          // digits after the last separator
  uint8_t suffix_length = 0;
  char suffix[6] = {};  // u, UL, ull, u8, _u8, usize...

  bool operator==(const NumberNotation&) const = default;
};
// Its bytes are its value: notations are told apart by them.
static_assert(std::has_unique_object_representations_v<NumberNotation>);

// A value beyond every table's range stands for all larger ones: the arithmetic stays small.
inline constexpr uint64_t kNumberCap = uint64_t{1} << 40;

struct NumberParse {
  bool ok = false;             // a number that ends where a word may end
  uint64_t value = 0;          // capped at kNumberCap
  const char* stop = nullptr;  // the first character after the number (or after the bad word)
  NumberNotation notation;
};

// Reads the number that starts at `p` (a digit, p < end): decimal, or 0x/0b/0o with its base,
// digit separators `_` and `'` between digits, then a C suffix (u, l, ll and their pairs, any
// case) or a Rust one (u8, i32, usize..., also after `_`). A number followed by a letter, a digit
// it cannot take or a `.` is no number: `stop` is then the end of that word. With
// `zero_is_octal`, a 0 before further digits makes the number octal, as C, C++, Java, Go and
// JavaScript read it (`010` is 8, `08` no number); else it is a leading zero of a decimal.
NumberParse ParseNumber(const char* p, const char* end, bool zero_is_octal = false);

// Reads a number as assemblers and BASIC write them, at `p` (p < end): `$0D` and `&H0D`
// hexadecimal, `%0101` and `&B0101` binary, `@17` and `&O17` octal, `0x0D` and `0b0101`,
// `0Dh` with an `h` after hexadecimal digits, `0101b` with a `b` after binary ones, decimal.
// A leading 0 is no octal sign here. As ParseNumber, a number followed by a letter or digit it
// cannot take is no number and `stop` is the end of that word.
NumberParse ParseAssemblyNumber(const char* p, const char* end);

// `08`, `0129`: a C-like octal number with a digit 8 or 9, which its compiler refuses.
bool IsBadOctal(const char* p, const char* end);

// The longest text FormatNumber writes.
inline constexpr int kMaxNumberText = 48;

// Writes `value` as `notation` writes numbers and returns the characters written (at most
// kMaxNumberText). Hexadecimal, binary and octal digits are padded with zeros to the digits
// written before, decimal ones only when they had a leading zero; hexadecimal letters take the
// notation's case, else `letter_case` ('a' or 'A'). Hexadecimal digits with an `h` after them
// and without a prefix start with a 0 where they would start with a letter (`0FFh`), as a name
// does.
int FormatNumber(uint32_t value, const NumberNotation& notation, char letter_case, char* out);

// The value of a hexadecimal digit, or -1 for any other character.
inline int HexDigitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Whether a character may continue a word (a name or a number's suffix).
inline bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace kletko
