/*
 * Copies each Shape's kind, colour and two corner points into consecutive elements of the symbol,
 * starting at index first. DrawOver calls it twice, with the shapes placed after the ground.
 */
#include "symbol_drawing.h"

namespace kletko::samples {

void PutShapes(Symbol& symbol, std::size_t first, const Shape* shapes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    SymbolElement& element = symbol[first + i];
    element.SetField(kFieldKind, static_cast<uint8_t>(shapes[i].kind));
    element.SetField(kFieldColor, shapes[i].colour);
    element.SetField(kFieldX1, shapes[i].x1);
    element.SetField(kFieldY1, shapes[i].y1);
    element.SetField(kFieldX2, shapes[i].x2);
    element.SetField(kFieldY2, shapes[i].y2);
  }
}

}  // namespace kletko::samples
