/*
 * Reads integer literals from source text and records how each was written, so that FormatNumber
 * can later write another value in the same notation. ParseNumber takes C- and Rust-style
 * literals: an optional `0x`/`0b`/`0o` prefix, or a leading-zero octal when the dialect asks for
 * it, then digits with `_` or `'` separators and a C or Rust suffix. ParseAssemblyNumber takes the
 * assembler and BASIC forms, with `$`, `%`, `@` or `&H` prefixes or an `h`/`b` suffix. Both keep
 * the value at no more than kNumberCap. When a parse fails, ok stays false and stop points past
 * the whole word, so the caller can skip it. IsBadOctal finds leading-zero numbers that contain an
 * 8 or a 9.
 */
#include "source_number.h"

#include <algorithm>
#include <cstring>

namespace kletko {

namespace {

int DigitIn(char c, int base) {
  int digit = -1;
  if (c >= '0' && c <= '9')
    digit = c - '0';
  else if (c >= 'a' && c <= 'f')
    digit = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    digit = c - 'A' + 10;
  // A non-digit keeps -1, and -1 is below any base, so it comes back as -1. A digit too large for
  // the base, such as '2' in base 2, also gives -1.
  return digit < base ? digit : -1;
}

int PrefixBase(char c) {
  switch (c) {
    case 'x':
    case 'X':
      return 16;
    case 'b':
    case 'B':
      return 2;
    case 'o':
    case 'O':
      return 8;
    default:
      // A result of 0 means no prefix letter, and callers test it as false.
      return 0;
  }
}

// Rust's integer suffix after the digits: an optional `_`, then u or i and a width.
const char* RustSuffixEnd(const char* p, const char* end) {
  const char* q = p;
  if (q < end && *q == '_')
    ++q;
  if (q == end || (*q != 'u' && *q != 'i'))
    return p;
  ++q;
  // A width only counts when no word character follows it. So `_u32` ends after `32`, while `u3x`
  // matches nothing and returns p.
  for (const char* width : {"size", "128", "16", "32", "64", "8"}) {
    const size_t length = std::strlen(width);
    if (static_cast<size_t>(end - q) >= length && std::memcmp(q, width, length) == 0) {
      const char* after = q + length;
      if (after == end || !IsWordChar(*after))
        return after;
    }
  }
  // A bare `u` or `i` with no width falls through to C's suffix, so `7u` is still read.
  return p;
}

// C's integer suffix: u or U, then l, L, ll or LL; or l/L/ll/LL, then u or U.
const char* CSuffixEnd(const char* p, const char* end) {
  const char* q = p;
  const auto is_u = [&](const char* r) { return r < end && (*r == 'u' || *r == 'U'); };
  const auto is_l = [&](const char* r) { return r < end && (*r == 'l' || *r == 'L'); };
  const bool unsigned_first = is_u(q);
  if (unsigned_first)
    ++q;
  int longs = 0;
  // At most two `l`s are taken. A third one stays behind as a word character, and ParseNumber then
  // rejects the whole word.
  while (longs < 2 && is_l(q)) {
    ++q;
    ++longs;
  }
  // `lu` takes its `u` here. `ul` already took its `u` first, so no second `u` is taken after the
  // `l`s.
  if (!unsigned_first && longs > 0 && is_u(q))
    ++q;
  return q;
}

const char* SuffixEnd(const char* p, const char* end) {
  const char* rust = RustSuffixEnd(p, end);
  // Rust is tried first. C alone would take the `u` of `10u8` and stop at the `8`, which
  // ParseNumber would then reject.
  return rust != p ? rust : CSuffixEnd(p, end);
}

// The end of a word that is no number: letters, digits, `_` and `.` after its start.
const char* WordEnd(const char* p, const char* end) {
  while (p < end && (IsWordChar(*p) || *p == '.'))
    ++p;
  return p;
}

}  // namespace

NumberParse ParseNumber(const char* p, const char* end, bool zero_is_octal) {
  NumberParse parse;
  NumberNotation& notation = parse.notation;
  const char* q = p;
  // `*q` is read before any bounds check, so p must be before end. The `q + 1 < end` test makes
  // `q[1]` readable.
  if (*q == '0' && q + 1 < end) {
    if (const int base = PrefixBase(q[1])) {
      notation.base = static_cast<uint8_t>(base);
      notation.prefix_length = 2;
      notation.prefix[0] = q[0];
      notation.prefix[1] = q[1];
      q += 2;
    } else if (zero_is_octal && q[1] >= '0' && q[1] <= '9') {
      notation.base = 8;
      notation.prefix_length = 1;
      notation.prefix[0] = '0';
      q += 1;
    }
  }
  const int base = notation.base;
  uint64_t value = 0;
  int digits = 0;
  int since_separator = 0;
  char first = 0;
  while (q < end) {
    const char c = *q;
    const int digit = DigitIn(c, base);
    if (digit >= 0) {
      if (digits == 0)
        first = c;
      value = std::min<uint64_t>(value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit),
                                 kNumberCap);
      ++digits;
      ++since_separator;
      // The case comes from the first letter digit only. For example, `0xaB` records 'a'.
      if (digit >= 10 && notation.letter_case == 0)
        notation.letter_case = c >= 'a' ? 'a' : 'A';
      ++q;
      continue;
    }
    // A separator stands between digits (Rust also takes `_` right after the prefix).
    const bool may_separate = digits > 0 || (c == '_' && notation.prefix_length > 0);
    // A separator is accepted only when a digit of the base follows it. In `1__0` the first `_`
    // ends the digits; the `_` left behind is a word character, so the word is rejected.
    if ((c == '_' || c == '\'') && may_separate && q + 1 < end && DigitIn(q[1], base) >= 0) {
      notation.separator = c;
      // The count restarts at each separator, so group becomes the number of digits after the last
      // one. For `1_000_000` that is 3.
      since_separator = 0;
      ++q;
      continue;
    }
    break;
  }
  if (digits == 0) {
    parse.stop = WordEnd(p, end);
    return parse;
  }
  notation.digits = static_cast<uint8_t>(std::min(digits, 255));
  notation.leading_zero = digits > 1 && first == '0';
  notation.group = notation.separator ? static_cast<uint8_t>(std::min(since_separator, 255)) : 0;
  const char* suffix_end = SuffixEnd(q, end);
  // The suffix must end the word. `12abc` and `1.5` both fail, and their stop lies past the whole
  // word.
  if (suffix_end < end && (IsWordChar(*suffix_end) || *suffix_end == '.')) {
    parse.stop = WordEnd(p, end);
    return parse;
  }
  notation.suffix_length = static_cast<uint8_t>(suffix_end - q);
  std::memcpy(notation.suffix, q, notation.suffix_length);
  parse.ok = true;
  parse.value = value;
  parse.stop = suffix_end;
  return parse;
}

namespace {

// The base that an assembler's or BASIC's prefix at `p` gives, and its length: `$`, `%`, `@`,
// `&H`, `&B`, `&O`, `0x`, `0b`, `0o`.
int AssemblyPrefix(const char* p, const char* end, int& length) {
  const auto next_is_digit_of = [&](int at, int base) {
    return p + at < end && DigitIn(p[at], base) >= 0;
  };
  length = 1;
  switch (*p) {
    case '$':
      // A prefix needs a digit of its base right after it, so a lone `$` or `%` is not a number.
      return next_is_digit_of(1, 16) ? 16 : 0;
    case '%':
      return next_is_digit_of(1, 2) ? 2 : 0;
    case '@':
      return next_is_digit_of(1, 8) ? 8 : 0;
    case '&': {
      length = 2;
      // `&H` is mapped to `x` so that PrefixBase gives 16. `&B` and `&O` give 2 and 8 directly.
      const int base = p + 1 < end ? PrefixBase(p[1] == 'h' || p[1] == 'H' ? 'x' : p[1]) : 0;
      return base != 0 && next_is_digit_of(2, base) ? base : 0;
    }
    case '0':
      length = 2;
      return p + 1 < end && PrefixBase(p[1]) != 0 && next_is_digit_of(2, PrefixBase(p[1]))
                 ? PrefixBase(p[1])
                 : 0;
    default:
      return 0;
  }
}

// Digits of `base` from `q`: their value (capped), count and first character.
const char* ReadDigits(const char* q, const char* end, int base, NumberNotation& notation,
                       uint64_t& value, int& digits, char& first) {
  for (; q < end; ++q) {
    const int digit = DigitIn(*q, base);
    if (digit < 0)
      break;
    if (digits++ == 0)
      first = *q;
    value = std::min<uint64_t>(value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit),
                               kNumberCap);
    if (digit >= 10 && notation.letter_case == 0)
      notation.letter_case = *q >= 'a' ? 'a' : 'A';
  }
  return q;
}

}  // namespace

NumberParse ParseAssemblyNumber(const char* p, const char* end) {
  NumberParse parse;
  NumberNotation& notation = parse.notation;
  int prefix_length = 0;
  int base = AssemblyPrefix(p, end, prefix_length);
  const char* q = p;
  if (base != 0) {
    notation.prefix_length = static_cast<uint8_t>(prefix_length);
    std::memcpy(notation.prefix, p, static_cast<size_t>(prefix_length));
    q += prefix_length;
  } else if (*p >= '0' && *p <= '9') {
    // Without a prefix the digits may be hexadecimal with an `h` after them, or binary with a
    // `b`: read as far as hexadecimal digits go, then look at what ends them.
    const char* digits_end = p;
    // `b` is itself a hexadecimal digit, so it is included in this run. For `0101b` the run covers
    // all five characters, and the binary case below checks the last one.
    while (digits_end < end && DigitIn(*digits_end, 16) >= 0)
      ++digits_end;
    // Trace for `0Dh`: the run is `0D`, an `h` follows, and the base becomes 16.
    if (digits_end < end && (*digits_end == 'h' || *digits_end == 'H'))
      base = 16;
    else if (digits_end - p >= 2 && (digits_end[-1] == 'b' || digits_end[-1] == 'B') &&
             std::all_of(p, digits_end - 1, [](char c) { return c == '0' || c == '1'; }))
      base = 2;
    else
      base = 10;
  } else {
    parse.stop = WordEnd(p, end);
    return parse;
  }
  notation.base = static_cast<uint8_t>(base);
  uint64_t value = 0;
  int digits = 0;
  char first = 0;
  q = ReadDigits(q, end, base, notation, value, digits, first);
  // With no prefix, a base of 16 or 2 was chosen because an `h` or `b` follows the digits.
  // ReadDigits stops at that letter, and here it is taken as the suffix.
  if (notation.prefix_length == 0 && base != 10 && q < end) {
    notation.suffix_length = 1;
    notation.suffix[0] = *q++;
  }
  if (digits == 0 || (q < end && (IsWordChar(*q) || *q == '.'))) {
    parse.stop = WordEnd(p, end);
    return parse;
  }
  if (base == 2 && notation.prefix_length == 0)
    notation.letter_case = 0;
  notation.digits = static_cast<uint8_t>(std::min(digits, 255));
  notation.leading_zero = digits > 1 && first == '0';
  parse.ok = true;
  parse.value = value;
  parse.stop = q;
  return parse;
}

bool IsBadOctal(const char* p, const char* end) {
  // For example, `089` gives true, while `07` and `0x1` give false; the `x` is a word character
  // but not an octal digit.
  if (end - p < 2 || p[0] != '0' || p[1] < '0' || p[1] > '9')
    return false;
  bool eight_or_nine = false;
  for (const char* q = p + 1; q < end && IsWordChar(*q); ++q) {
    if (*q == '8' || *q == '9')
      eight_or_nine = true;
    else if (*q < '0' || *q > '7')
      return false;
  }
  return eight_or_nine;
}

int FormatNumber(uint32_t value, const NumberNotation& notation, char letter_case, char* out) {
  char* o = out;
  std::memcpy(o, notation.prefix, notation.prefix_length);
  o += notation.prefix_length;
  // The case recorded in the notation takes precedence over the one passed in.
  const char written_case = notation.letter_case != 0 ? notation.letter_case : letter_case;
  const char* alphabet = written_case == 'A' ? "0123456789ABCDEF" : "0123456789abcdef";
  const uint32_t base = notation.base;
  char reversed[16];
  int count = 0;
  do {
    reversed[count++] = alphabet[value % base];
    value /= base;
  } while (value != 0);
  // Non-decimal numbers and leading-zero decimals are padded to their recorded digit count, at
  // most 16. For example, 5 with a two-digit hexadecimal notation is written `0x05`.
  const int width = notation.base != 10 || notation.leading_zero
                        ? std::min<int>(notation.digits, sizeof(reversed))
                        : 0;
  while (count < width)
    reversed[count++] = '0';
  // `FFh` would be a name: hexadecimal digits before an `h` start with a digit.
  const bool h_after = notation.base == 16 && notation.prefix_length == 0 &&
                       notation.suffix_length == 1 &&
                       (notation.suffix[0] == 'h' || notation.suffix[0] == 'H');
  // Trace for 0xF0 with an `h` suffix: the digits `F0` become `0F0h`, so that the result does not
  // read as a name.
  if (h_after && reversed[count - 1] > '9' && count < static_cast<int>(sizeof(reversed)))
    reversed[count++] = '0';
  for (int i = count - 1; i >= 0; --i) {
    *o++ = reversed[i];
    // Here i counts the digits still to be written. For 1000000 with group 3, separators follow
    // positions 6 and 3, giving `1_000_000`.
    if (notation.separator != 0 && notation.group > 0 && i > 0 && i % notation.group == 0)
      *o++ = notation.separator;
  }
  std::memcpy(o, notation.suffix, notation.suffix_length);
  o += notation.suffix_length;
  // No terminator is written, so out must have room for the prefix, digits, separators and suffix.
  return static_cast<int>(o - out);
}

}  // namespace kletko
