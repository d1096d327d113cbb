#pragma once

#include "drawing_surface.h"
#include "matrix_geometry.h"

namespace kletko {

// The colours of the mark on a found cell: a band unlike the yellow outline of a rectangle and
// the white and black dashes of the selection, with a thin black line inside it.
inline constexpr QRgb kFoundMarkColor = qRgb(255, 0, 255);
inline constexpr QRgb kFoundMarkInnerColor = qRgb(0, 0, 0);

// Draws the mark over the cell (column, row) of the field that PaintField has just drawn; nothing
// when the cell is out of view.
void PaintFoundCellMark(int column, int row, const MatrixGeometry& geometry, DrawingSurface& field);

}  // namespace kletko
