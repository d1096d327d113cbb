/*
 * Word-level helpers for the reader and sets: keyword and name tests, number parsing, and errors
 * that quote the offending word. Quoted words longer than 40 characters are cut to 40 and followed
 * by an ellipsis.
 */
#include "rules_words.h"

#include <array>

namespace kletko {
namespace {

constexpr int kMaxNameLength = 64;
constexpr int kMaxQuoted = 40;

QString Quoted(QStringView value) {
  if (value.size() <= kMaxQuoted)
    return value.toString();
  return value.left(kMaxQuoted).toString() + QStringLiteral("…");
}

bool IsAsciiLetter(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
}

bool IsAsciiDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int HexValue(QChar c) {
  if (IsAsciiDigit(c))
    return c.unicode() - '0';
  // Setting bit 0x20 folds ASCII capitals to lower case, for example 'C' (0x43) to 'c' (0x63).
  // Characters outside a..f after folding are refused.
  const char16_t lower = c.unicode() | 0x20;
  if (lower >= 'a' && lower <= 'f')
    return lower - 'a' + 10;
  return -1;
}

}  // namespace

bool IsRulesKeyword(QStringView word) {
  static constexpr std::array<const char*, 9> kKeywords = {
      "seed", "set", "outside", "pass", "layer", "rule", "edges", "blob", "chance"};
  for (const char* keyword : kKeywords) {
    if (word == QLatin1String(keyword))
      return true;
  }
  return false;
}

bool IsRulesName(QStringView word) {
  if (word.isEmpty() || word.size() > kMaxNameLength || !IsAsciiLetter(word[0]))
    return false;
  for (QChar c : word) {
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c))
      return false;
  }
  return true;
}

bool LooksLikeNumber(QStringView word) {
  return !word.isEmpty() && IsAsciiDigit(word[0]);
}

ParsedNumber ParseRulesNumber(QStringView word, uint64_t maximum) {
  ParsedNumber parsed;
  // Hex needs at least one digit after "0x". "0x" alone is read as decimal and fails at 'x' as
  // BadNumber.
  const bool hex = word.size() > 2 && word[0] == QLatin1Char('0') &&
                   (word[1] == QLatin1Char('x') || word[1] == QLatin1Char('X'));
  const QStringView digits = hex ? word.mid(2) : word;
  const uint64_t base = hex ? 16 : 10;
  if (digits.isEmpty()) {
    parsed.problem = RulesProblem::BadNumber;
    return parsed;
  }
  bool too_large = false;
  for (QChar c : digits) {
    const int digit = hex ? HexValue(c) : (IsAsciiDigit(c) ? c.unicode() - '0' : -1);
    if (digit < 0) {
      parsed.problem = RulesProblem::BadNumber;
      return parsed;
    }
    // With a maximum of 255, "300" goes to 30 and then 300, which is too large, so the value stays
    // 30. "300z" is still BadNumber, because the scan goes on.
    uint64_t next = 0;
    // Past the maximum: go on, as a later character may still make it no number at all.
    if (too_large || __builtin_mul_overflow(parsed.value, base, &next) ||
        __builtin_add_overflow(next, static_cast<uint64_t>(digit), &next) || next > maximum)
      too_large = true;
    else
      parsed.value = next;
  }
  // When too large, value holds the last prefix that fitted, so callers must check problem first.
  if (too_large)
    parsed.problem = RulesProblem::CodeTooLarge;
  return parsed;
}

RulesError ErrorAt(int line, RulesProblem problem, QStringView value) {
  return RulesError{line, problem, {Quoted(value)}};
}

RulesError ErrorAt(int line, RulesProblem problem, QStringView value, QStringView second) {
  return RulesError{line, problem, {Quoted(value), Quoted(second)}};
}

}  // namespace kletko
