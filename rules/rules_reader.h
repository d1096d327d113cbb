#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "rule_set.h"
#include "rules_error.h"

namespace kletko {

inline constexpr int kMaxRules = 4096;
inline constexpr int kMaxPasses = 64;

// A rules file read and compiled, or why it was refused.
struct RulesRead {
  std::optional<RuleSet> rules;
  std::optional<RulesError> error;
};

// Reads and compiles the text of a rules file. Every fault is an error with its line; the time
// taken is bounded by the text's size, which is itself bounded.
RulesRead ReadRules(const QByteArray& text);

// Reads a rules file from disk (at most kMaxRulesFileBytes are read).
RulesRead ReadRulesFile(const QString& path);

// The rules file of a matrix file: NAME.rules beside NAME.mtx.
QString RulesPathFor(const QString& matrix_path);

}  // namespace kletko
