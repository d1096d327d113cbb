#pragma once

#include <memory>
#include <vector>

#include "cell_patch.h"
#include "history_step.h"

namespace kletko {

// The step of a change to many cells made as patches (a rectangle, a fill, a replace, a move or
// a paste; a change to several layers is one patch a layer). Undo applies them backward from
// the last, redo forward from the first. Null when there is no patch.
std::unique_ptr<HistoryStep> MakePatchStep(std::vector<CellPatch> patches);

}  // namespace kletko
