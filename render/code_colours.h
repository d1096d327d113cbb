#pragma once

#include <QRgb>
#include <array>

#include "symbol_table.h"

namespace kletko {

// One colour a code: the average of its palette cell's pixels (background, symbol and the
// cell's own grid lines) as the palette draws it at its size in the main window.
using CodeColours = std::array<QRgb, kCodeCount>;
CodeColours AverageCodeColours(const SymbolTable& symbols);

}  // namespace kletko
