#pragma once

#include "drawing_surface.h"
#include "symbol_table.h"

namespace kletko {

// User units of a palette cell's side.
inline constexpr double kPaletteCellUnits = 16;
// User units of the palette surface: 16 per cell, the client spanning 129.48 x 514.
inline constexpr double kPaletteUserWidth = 129.48;
inline constexpr double kPaletteUserHeight = 514;
// User units of the preview surface.
inline constexpr double kPreviewUserSize = 255;

// Draws all 256 palette cells, 8 columns by 32 rows, without clearing first.
void PaintTools(const SymbolTable& symbols, DrawingSurface& tools);
// Draws one palette cell, 16 user units square, with its top-left corner at (left, top): black,
// the code's symbol, a blue outline.
void PaintPaletteCell(const SymbolTable& symbols, int code, double left, double top,
                      DrawingSurface& surface);
// Clears the preview and draws the symbol of `code` at full size.
void SelectTool(const SymbolTable& symbols, int code, DrawingSurface& tool);
// The number under a palette point in user units: int(x / 16) + int(y / 16) x 8. May be no code
// (above 255, or negative outside the surface).
int PaletteNumberAt(double x, double y);

}  // namespace kletko
