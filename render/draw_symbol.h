#pragma once

#include "drawing_surface.h"
#include "symbol_table.h"

namespace kletko {

// What an element of kind None means to a caller.
enum class EmptyElementRule { EndsSymbol, Skipped };

// Draws the shapes of one symbol into the square (left, top, side) of user units, which stands
// for the symbol's own 256 x 256 square; elements 1..last are looked at in order.
void DrawSymbol(DrawingSurface& surface, const Symbol& elements, double left, double top,
                double side, int last, EmptyElementRule empty_rule);

}  // namespace kletko
