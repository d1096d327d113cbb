#pragma once

#include "document.h"
#include "drawing_surface.h"

namespace kletko {

// One cell as the field draws it: the unit square from (left, top) to (left + 1, top + 1) filled
// black, the symbol in it (empty elements skipped), then its blue outline.
void DrawFieldCell(DrawingSurface& field, const Symbol& symbol, double left, double top);

// Redraws the visible cells of the current layer: one user unit per cell, each cell black with
// its symbol (empty elements skipped) and a blue outline; view cells beyond the matrix keep the
// surface's background.
void PaintField(const Document& document, DrawingSurface& field);

}  // namespace kletko
