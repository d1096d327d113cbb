#pragma once

#include <vector>

#include "cell_patch.h"

namespace kletko {

// What the main window must do after an input on the field.
struct GestureOutcome {
  // Painting changed cells: the caption follows.
  bool painted = false;
  // One change of many cells, already made and marked: recorded as one undo step.
  std::vector<CellPatch> patches;
  // The selected code changed: the preview follows.
  bool picked = false;
  // The view's size changed: the field is repainted at once, so that the next pointer
  // positions are read in its new cells.
  bool zoomed = false;
  // The input was used; a key that was used goes no further.
  bool handled = false;
};

}  // namespace kletko
