#pragma once

#include <QImage>

#include "cell_block.h"
#include "symbol_table.h"

namespace kletko {

// The block's picture for the clipboard: 16 pixels a cell, at most 4096 pixels on a side.
inline constexpr int kBlockPictureCellPixels = 16;
inline constexpr int kBlockPictureMaxSide = 4096;

// The block drawn as the field draws it, each cell 16 pixels square, its layers one below the
// other as in its text. A null image when the block is empty or the picture would be larger
// than 4096 pixels on a side. Each code in the block is drawn once and copied where it stands.
QImage DrawBlockPicture(const CellBlock& block, const SymbolTable& symbols);

}  // namespace kletko
