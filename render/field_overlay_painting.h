#pragma once

#include "drawing_surface.h"
#include "field_overlay.h"
#include "matrix_geometry.h"

namespace kletko {

// The colours of a rectangle's outline: a bright band that shows on the black cells and on the
// dark blue grid, and a thin black line inside it that parts the band from bright symbols.
inline constexpr QRgb kOutlineColor = qRgb(255, 255, 0);
inline constexpr QRgb kOutlineInnerColor = qRgb(0, 0, 0);

// Draws the overlay over the field that PaintField has just drawn (one user unit a cell): only
// the few pixels of each outline, so the repaint costs hardly more than without it.
void PaintFieldOverlay(const FieldOverlay& overlay, const MatrixGeometry& geometry,
                       DrawingSurface& field);

}  // namespace kletko
