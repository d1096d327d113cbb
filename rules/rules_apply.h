#pragma once

#include <memory>
#include <vector>

#include "cell_patch.h"
#include "changed_area_log.h"
#include "document.h"
#include "rule_set.h"

namespace kletko {

// What an application of rules did: the patches it applied through the document, in the order
// applied (undo takes them back from the last), and how many cells ended with another code.
struct RulesOutcome {
  std::vector<CellPatch> patches;
  long long changed_cells = 0;
};

// Runs every pass over the whole level: a pass reads the level as it was when it began, and a
// cell takes the first rule whose pattern matches and whose chance falls. A pass on a layer the
// matrix does not have is left out, as is a rule that reads such a layer.
RulesOutcome ApplyRulesToLevel(Document& document, const RuleSet& rules);

// The working copy of the level that an application around a change computes in. Kept between
// applications, so the many small ones of a stroke allocate nothing.
class RulesWorkspace {
 public:
  RulesWorkspace();
  ~RulesWorkspace();
  // Made at the first use: an editor without rules holds no copy.
  MatrixCells& Cells();

 private:
  std::unique_ptr<MatrixCells> cells_;
};

// Re-forms the cells that a change may have touched: every cell whose result can depend on a
// changed cell through the passes, each pass working on the level as the whole-level run would
// have it there. Over a level on which the rules change nothing, the level afterwards is what
// ApplyRulesToLevel would make of the level after the change.
RulesOutcome ApplyRulesAround(Document& document, const RuleSet& rules,
                              const std::vector<ChangedArea>& changed, RulesWorkspace& workspace);

}  // namespace kletko
