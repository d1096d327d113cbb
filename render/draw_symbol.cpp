/*
 * Maps a symbol's elements from its own 256-unit square onto a square of a surface and draws each
 * as a point, line, box or filled box in its table colour.
 */
#include "draw_symbol.h"

#include <algorithm>

#include "color_table.h"

namespace kletko {

void DrawSymbol(DrawingSurface& surface, const Symbol& elements, double left, double top,
                double side, int last, EmptyElementRule empty_rule) {
  // The symbol's own square is 256 units wide, so coordinate 255 stays 1/256 short of the edge.
  const double scale = side / 256;
  // A negative last draws nothing; a last beyond the symbol's size is cut to kElementsPerSymbol.
  const int count = std::clamp(last, 0, kElementsPerSymbol);
  for (int e = 0; e < count; ++e) {
    const SymbolElement& element = elements[e];
    const double x1 = left + element.X1() * scale;
    const double y1 = top + element.Y1() * scale;
    const double x2 = left + element.X2() * scale;
    const double y2 = top + element.Y2() * scale;
    const QRgb color = ColorTable(element.Color());
    switch (static_cast<ElementKind>(element.Kind())) {
      case ElementKind::None:
        // Under EndsSymbol the first empty element stops the drawing, so later elements never
        // show; under Skipped the loop goes on.
        if (empty_rule == EmptyElementRule::EndsSymbol)
          return;
        break;
      case ElementKind::Point:
        surface.DrawPoint(x1, y1, color);
        break;
      case ElementKind::Line:
        surface.DrawLine(x1, y1, x2, y2, color);
        break;
      case ElementKind::Box:
        surface.DrawBox(x1, y1, x2, y2, color);
        break;
      case ElementKind::FilledBox:
        surface.FillBox(x1, y1, x2, y2, color);
        break;
      default:  // kinds 5..255 draw nothing, under either rule
        break;
    }
  }
}

}  // namespace kletko
