#pragma once

#include <cstdint>

namespace kletko {

// The pixel column (or row) of the edge before view cell `edge` (counted from 0, and beyond the
// view on either side) on a field of `pixels` pixels that shows `cells` cells, as the field's
// drawing maps it: floor(edge x pixels / cells), the far edge of the view on the last pixel.
inline int64_t CellEdgePixel(int64_t edge, int pixels, int cells) {
  const int64_t scaled = edge * pixels;
  int64_t pixel = scaled / cells;
  if (pixel * cells > scaled)
    --pixel;  // floor for edges left of or above the view
  return pixel == pixels ? pixels - 1 : pixel;
}

}  // namespace kletko
