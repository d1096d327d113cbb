/*
 * Paints the tool palette as a grid of 8 columns by 32 rows with one cell per code, and draws one
 * code's symbol into the preview surface. PaletteNumberAt turns a point back into a number. Codes
 * run left to right and then down, so column c of row r holds code c + 8r.
 */
#include "palette_painting.h"

#include <algorithm>
#include <cmath>

#include "color_table.h"
#include "draw_symbol.h"

namespace kletko {

namespace {

constexpr int kPaletteColumns = 8;
constexpr int kPaletteRows = 32;
constexpr double kPaletteCellSide = kPaletteCellUnits;

// int() of the palette formula: the largest whole number not above value, kept in int range.
int FloorToInt(double value) {
  const double whole = std::floor(value);
  // NaN fails this test and gets the low bound; values beyond 1e8 are capped, so the int cast
  // cannot overflow.
  if (!(whole >= -1e8))
    return -100000000;
  return static_cast<int>(std::min(whole, 1e8));
}

}  // namespace

void PaintTools(const SymbolTable& symbols, DrawingSurface& tools) {
  tools.SetUserScale(kPaletteUserWidth, kPaletteUserHeight);
  // Never cleared: the strips outside the grid keep the surface's background.
  for (int c = 0; c < kPaletteColumns; ++c) {
    // Column 3 of row 2 is code 19, with its corner at (48, 32).
    for (int r = 0; r < kPaletteRows; ++r)
      PaintPaletteCell(symbols, c + r * kPaletteColumns, kPaletteCellSide * c, kPaletteCellSide * r,
                       tools);
  }
}

void PaintPaletteCell(const SymbolTable& symbols, int code, double left, double top,
                      DrawingSurface& surface) {
  const double right = left + kPaletteCellSide;
  const double bottom = top + kPaletteCellSide;
  // Filled first, so the symbol draws over black and the outline lands last, on top of the
  // symbol's edge.
  surface.FillBox(left, top, right, bottom, kCellBackColor);
  DrawSymbol(surface, symbols.Shapes(code), left, top, kPaletteCellSide, kElementsPerSymbol,
             EmptyElementRule::EndsSymbol);
  surface.DrawBox(left, top, right, bottom, kGridLineColor);
}

void SelectTool(const SymbolTable& symbols, int code, DrawingSurface& tool) {
  tool.SetUserScale(kPreviewUserSize, kPreviewUserSize);
  tool.ClearSurface();
  // An out-of-range code leaves the preview cleared and empty.
  if (code < 0 || code >= kCodeCount)
    return;
  DrawSymbol(tool, symbols.Shapes(code), 0, 0, 256, kElementsPerSymbol,
             EmptyElementRule::EndsSymbol);
}

int PaletteNumberAt(double x, double y) {
  // For example, (40, 50) gives floor(2.5) = 2 plus floor(3.125) = 3 times 8, which is 26. A point
  // at x = -3 floors to -1.
  return FloorToInt(x / kPaletteCellSide) + FloorToInt(y / kPaletteCellSide) * kPaletteColumns;
}

}  // namespace kletko
