#pragma once

#include <cstdint>

#include "drawing_surface.h"
#include "symbol_table.h"

namespace kletko {

// The canvas spans 0..255 user units each way, so symbol coordinates are canvas coordinates.
inline constexpr double kCanvasUserSize = 255;

// The tool preview's units: 6.974988 x 3.975 of 1/1440 inch, so its 85 x 53 pixel client spans
// about 182.8 x 200 units and the tool drawn between 50 and 150 sits in its middle.
void SetToolPreviewScale(DrawingSurface& preview);
void SetCanvasScale(DrawingSurface& canvas);

// Clears the preview and draws the current tool in its colour.
void DrawToolPreview(DrawingSurface& preview, uint8_t kind, uint8_t color);

// Clears the canvas, draws elements 1..last (empty ones skipped), then the guide grid of
// grid_value + 1 lines each way at k * 256 / (grid_value + 1).
void DrawEditorCanvas(DrawingSurface& canvas, const Symbol& elements, int last, int grid_value);

}  // namespace kletko
