#pragma once

#include <optional>

#include "document.h"
#include "drawing_surface.h"

namespace kletko {

// One cell as the field draws it: the unit square from (left, top) to (left + 1, top + 1) filled
// black, the symbol in it (empty elements skipped), then its blue outline.
void DrawFieldCell(DrawingSurface& field, const Symbol& symbol, double left, double top);

// The matrix cells that a repaint of the field draws: view cell (0, 0) is the matrix cell
// (first_column, first_row) of `layer`, and columns x rows of them lie inside the matrix.
struct FieldCells {
  int first_column, first_row;
  int columns, rows;
  int layer;
};

// Starts a repaint of the field: one user unit a view cell, the surface cleared. Returns the
// cells to draw; nothing when no view cell lies inside the matrix.
std::optional<FieldCells> BeginFieldPainting(const Document& document, DrawingSurface& field);

// Redraws the visible cells of the current layer: one user unit per cell, each cell black with
// its symbol (empty elements skipped) and a blue outline; view cells beyond the matrix keep the
// surface's background.
void PaintField(const Document& document, DrawingSurface& field);

}  // namespace kletko
