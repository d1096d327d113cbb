#pragma once

#include <QStringList>
#include <vector>

#include "rule_set.h"

namespace kletko {

enum class LintKind {
  NeverFires,        // no cell can match the rule (an empty set, or chance 0%)
  Shadowed,          // %1: the line of an earlier rule of the pass that takes every cell it would
  OutputOutsideSet,  // %1: the outputs that its centre does not take, so a second run differs
};

struct LintFinding {
  int line = 0;
  LintKind kind = LintKind::NeverFires;
  QStringList values;
};

// What a compiled rules file does that its writer likely did not mean, in the order of the
// rules' lines.
std::vector<LintFinding> LintRules(const RuleSet& rules);

}  // namespace kletko
