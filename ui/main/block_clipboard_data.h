#pragma once

#include <QByteArray>
#include <memory>

#include "cell_block.h"
#include "symbol_table.h"

class QMimeData;

namespace kletko {

// What Copy puts on the system clipboard: the block in our own type, its text and, when it is
// at most 4096 pixels on a side, its picture, in one QMimeData. The text is `text` (the block
// written into the source it was pasted from) or, when that is null, the copy form.
std::unique_ptr<QMimeData> MakeBlockClipboardData(const CellBlock& block,
                                                  const SymbolTable& symbols,
                                                  const QByteArray& text = {});

}  // namespace kletko
