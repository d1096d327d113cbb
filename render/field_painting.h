#pragma once

#include "document.h"
#include "drawing_surface.h"

namespace kletko {

// Redraws the visible cells of the current layer: one user unit per cell, each cell black with
// its symbol (empty elements skipped) and a blue outline; view cells beyond the matrix keep the
// surface's background.
void PaintField(const Document& document, DrawingSurface& field);

}  // namespace kletko
