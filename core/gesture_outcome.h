#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "cell_block.h"
#include "cell_editing.h"
#include "cell_patch.h"

namespace kletko {

// A block written by a gesture: the block, its top-left cell and the layer of its first layer.
struct BlockPlacement {
  std::shared_ptr<const CellBlock> block;
  CellPosition at;
  int first_layer = 1;
};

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
  // A floating block was placed (whether or not any cell took another code).
  std::optional<BlockPlacement> placed;
  // The input was used; a key that was used goes no further.
  bool handled = false;
};

}  // namespace kletko
