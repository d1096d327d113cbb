/*
 * Builds busy benchmark documents: seeded random symbols for every code, then a 100 x 100 field of
 * formula codes, optionally with two more layers. Each builder calls the previous one, so all
 * share the same symbols.
 */
#include "busy_scene.h"

#include <random>

namespace kletko {

void FillBusySymbols(Document& document) {
  std::mt19937 random(20240501);  // fixed: every run draws the same picture
  std::uniform_int_distribution<int> coordinate(0, 255);
  std::uniform_int_distribution<int> color(1, 15);
  for (int code = 0; code < kCodeCount; ++code) {
    Symbol symbol{};
    for (int e = 0; e < kElementsPerSymbol; ++e) {
      SymbolElement& element = symbol[e];
      // Kind cycles 1..4 with code + e; e.g. code 3, element 2 gives kind 2.
      element.SetField(kFieldKind, static_cast<uint8_t>(1 + (code + e) % 4));
      element.SetField(kFieldColor, static_cast<uint8_t>(color(random)));
      for (const int field : {kFieldX1, kFieldY1, kFieldX2, kFieldY2})
        element.SetField(field, static_cast<uint8_t>(coordinate(random)));
    }
    document.SetShapes(code, symbol);
  }
}

void MakeBusyField(Document& document) {
  FillBusySymbols(document);
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(100);
  geometry.SetHeight(100);
  geometry.SetViewWidth(40);
  geometry.SetViewHeight(30);
  geometry.SetFirstColumn(7);
  geometry.SetFirstRow(5);
  // Each cell gets (column * 31 + row * 17) mod 256; e.g. column 1, row 1 gives 48.
  for (int column = 1; column <= 100; ++column) {
    for (int row = 1; row <= 100; ++row)
      document.SetCell(column, row, 1, static_cast<uint8_t>((column * 31 + row * 17) % 256));
  }
}

void MakeBusyLayeredField(Document& document) {
  MakeBusyField(document);
  document.Geometry().SetLayerCount(3);
  for (int layer = 2; layer <= 3; ++layer) {
    for (int column = 1; column <= 100; ++column) {
      for (int row = 1; row <= 100; ++row) {
        const int value = (column * 13 + row * 7 * layer) % 256;
        // Values divisible by 3 become 0; e.g. column 1, row 1, layer 2 gives 27, so 0.
        document.SetCell(column, row, layer, static_cast<uint8_t>(value % 3 == 0 ? 0 : value));
      }
    }
  }
  // The top layer is current, so its zeros reveal the layers beneath.
  document.Geometry().SetCurrentLayer(3);
}

}  // namespace kletko
