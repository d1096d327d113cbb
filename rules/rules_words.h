#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

#include "rules_error.h"

namespace kletko {

// The words that begin statements and parts of them; no set may take one as its name.
bool IsRulesKeyword(QStringView word);
// A name: a letter or "_", then letters, digits and "_" (ASCII), at most 64 characters.
bool IsRulesName(QStringView word);
// Whether a word starts as a number does (a digit).
bool LooksLikeNumber(QStringView word);

// A whole number in decimal or "0x" hex. Returns the value, or the problem (BadNumber when it
// is no number, CodeTooLarge when it is above `maximum`).
struct ParsedNumber {
  uint64_t value = 0;
  std::optional<RulesProblem> problem;
};
ParsedNumber ParseRulesNumber(QStringView word, uint64_t maximum);

// An error at `line` that quotes `value` (cut to a length a message can show).
RulesError ErrorAt(int line, RulesProblem problem, QStringView value);
RulesError ErrorAt(int line, RulesProblem problem, QStringView value, QStringView second);

}  // namespace kletko
