#pragma once

#include <initializer_list>

#include "symbol_table.h"

namespace kletko {

// One shape element from its drawn fields; reserved fields stay 0.
inline SymbolElement Element(uint8_t kind, uint8_t color, uint8_t x1, uint8_t y1, uint8_t x2 = 0,
                             uint8_t y2 = 0) {
  SymbolElement element;
  element.SetField(kFieldKind, kind);
  element.SetField(kFieldColor, color);
  element.SetField(kFieldX1, x1);
  element.SetField(kFieldY1, y1);
  element.SetField(kFieldX2, x2);
  element.SetField(kFieldY2, y2);
  return element;
}

// A symbol whose first elements are the given ones, the rest empty.
inline Symbol MakeSymbol(std::initializer_list<SymbolElement> elements) {
  Symbol symbol{};
  int i = 0;
  for (const SymbolElement& element : elements)
    symbol[i++] = element;
  return symbol;
}

inline constexpr uint8_t kNone = 0, kPoint = 1, kLine = 2, kBox = 3, kFilledBox = 4;

}  // namespace kletko
