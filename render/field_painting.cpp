#include "field_painting.h"

#include <algorithm>

#include "color_table.h"
#include "draw_symbol.h"

namespace kletko {

void DrawFieldCell(DrawingSurface& field, const Symbol& symbol, double left, double top) {
  field.FillBox(left, top, left + 1, top + 1, kCellBackColor);
  DrawSymbol(field, symbol, left, top, 1, kElementsPerSymbol, EmptyElementRule::Skipped);
  field.DrawBox(left, top, left + 1, top + 1, kGridLineColor);
}

std::optional<FieldCells> BeginFieldPainting(const Document& document, DrawingSurface& field) {
  const MatrixGeometry& geometry = document.Geometry();
  const int view_width = geometry.ViewWidth();
  const int view_height = geometry.ViewHeight();
  field.SetUserScale(view_width, view_height);
  field.ClearSurface();
  if (view_width <= 0 || view_height <= 0)
    return std::nullopt;

  // View cells beyond the matrix keep the background, so the loops end at its last column and
  // row; this also keeps a huge view size cheap.
  const int first_column = geometry.FirstColumn();
  const int first_row = geometry.FirstRow();
  const int columns = std::min(view_width, geometry.Width() - first_column + 1);
  const int rows = std::min(view_height, geometry.Height() - first_row + 1);
  if (first_column < 1 || first_row < 1 || columns <= 0 || rows <= 0)
    return std::nullopt;
  const int layer = std::clamp(geometry.CurrentLayer(), 1, kMaxLayers);
  return FieldCells{first_column, first_row, columns, rows, layer};
}

void PaintField(const Document& document, DrawingSurface& field) {
  const std::optional<FieldCells> view = BeginFieldPainting(document, field);
  if (!view)
    return;
  const MatrixCells& cells = document.Cells();
  const SymbolTable& symbols = document.Symbols();

  // Column by column, each from the top: a cell's fill covers the shared edge of the cells
  // above and to its left, and its outline draws that edge again.
  for (int i = 0; i < view->columns; ++i) {
    for (int j = 0; j < view->rows; ++j) {
      const uint8_t code = cells.At(view->first_column + i, view->first_row + j, view->layer);
      DrawFieldCell(field, symbols.Shapes(code), i, j);
    }
  }
}

}  // namespace kletko
