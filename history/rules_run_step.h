#pragma once

#include <memory>

#include "history_step.h"
#include "rule_set.h"

namespace kletko {

class Document;

// The step of a run of rules over the whole level, kept small: for each layer it changed, a
// bitmap over the bounds of its changed cells and the code each of them held before, one byte a
// cell. Redo runs the same rules again, which on the same level give the same bytes.
struct RulesRunRecord {
  std::unique_ptr<HistoryStep> step;  // null when no cell changed
  long long changed_cells = 0;
};

// Runs the rules over the whole level (ApplyRulesToLevel) and records it.
RulesRunRecord RunRulesOverLevel(Document& document, std::shared_ptr<const RuleSet> rules);

}  // namespace kletko
