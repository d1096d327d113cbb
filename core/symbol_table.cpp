/*
 * Tells whether any code has a non-zero shape byte by scanning the whole shape block.
 */
#include "symbol_table.h"

#include <algorithm>

namespace kletko {

bool SymbolTable::HasAnyShapeByte() const {
  const uint8_t* block = ShapeBlock();
  return std::any_of(block, block + kShapeBlockSize, [](uint8_t b) { return b != 0; });
}

}  // namespace kletko
