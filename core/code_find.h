#pragma once

#include <cstdint>
#include <optional>

#include "cell_editing.h"
#include "document.h"

namespace kletko {

enum class FindDirection { Forward, Backward };

// A cell found, and its place among the cells of its code on its layer, in row order.
struct FoundCell {
  int column = 0;
  int row = 0;
  int place = 0;  // 1 to total
  int total = 0;

  bool operator==(const FoundCell&) const = default;
};

// A cell of the matrix with its layer.
struct LayerCell {
  int layer = 0;
  int column = 0;
  int row = 0;

  bool operator==(const LayerCell&) const = default;
};

// The cell of `layer` that holds `code` next after `from` in row order (forward) or next before
// it (backward), wrapping round at the end of the layer, so `from` itself comes last. A `from`
// outside the matrix is taken as the nearest cell inside. Nothing when no cell of the layer
// holds the code, or the layer is outside the matrix.
std::optional<FoundCell> FindCode(const Document& document, int layer, uint8_t code,
                                  CellPosition from, FindDirection direction);
// The first cell of `layer` in row order that holds `code`.
std::optional<FoundCell> FindFirstCode(const Document& document, int layer, uint8_t code);

}  // namespace kletko
