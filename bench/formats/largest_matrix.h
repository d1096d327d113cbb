#pragma once

#include "document.h"

namespace kletko {

// The largest document the editor holds: 1000 x 1000 cells in 3 layers, the cells spread over
// all 256 codes, every code with twenty shapes and a full ten-character label. Every run builds
// the same document.
void MakeLargestMatrix(Document& document);

// Cells of the largest matrix: 3 000 000.
inline constexpr int kLargestCellCount = kMaxColumns * kMaxRows * kMaxLayers;

}  // namespace kletko
