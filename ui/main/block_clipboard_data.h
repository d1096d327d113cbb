#pragma once

#include <memory>

#include "cell_block.h"
#include "symbol_table.h"

class QMimeData;

namespace kletko {

// What Copy puts on the system clipboard: the block in our own type, its digit text and, when
// it is at most 4096 pixels on a side, its picture, in one QMimeData.
std::unique_ptr<QMimeData> MakeBlockClipboardData(const CellBlock& block,
                                                  const SymbolTable& symbols);

}  // namespace kletko
