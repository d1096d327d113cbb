#pragma once

#include "cell_rect.h"
#include "drawing_surface.h"
#include "matrix_geometry.h"

namespace kletko {

// Draws the selection's outline over a painted field: dashes of white and black, 4 pixels
// each, two pixels wide (on the cells' outline and just inside it), so it shows on black cells
// and on the blue grid alike. `selection` holds matrix columns and rows; the parts outside the
// view are not drawn.
void PaintSelectionOutline(DrawingSurface& field, const MatrixGeometry& geometry,
                           const CellRect& selection);

}  // namespace kletko
