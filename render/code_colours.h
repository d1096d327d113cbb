#pragma once

#include <QRgb>
#include <array>

#include "symbol_table.h"

namespace kletko {

// One colour a code: the average of its palette cell's pixels (background, symbol and the
// cell's own grid lines) as the palette draws it at its size in the main window.
using CodeColours = std::array<QRgb, kCodeCount>;
CodeColours AverageCodeColours(const SymbolTable& symbols);

// Where a code's symbol draws in its cell as the field draws it (empty elements skipped): the
// share of the cell's pixels, in 256ths, and the average colour of those pixels.
struct SymbolCover {
  int share = 0;
  QRgb colour = qRgb(0, 0, 0);
};
using SymbolCovers = std::array<SymbolCover, kCodeCount>;
SymbolCovers AverageSymbolCovers(const SymbolTable& symbols);

// A symbol drawn over a cell of one colour without its own ground: its share of the cell in its
// colour, the rest in the ground's.
QRgb ColourOver(const SymbolCover& cover, QRgb ground);

}  // namespace kletko
