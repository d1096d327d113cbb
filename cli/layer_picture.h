#pragma once

#include <QIODevice>
#include <QImage>

#include "document.h"

namespace kletko::cli {

// Whether a picture of columns x rows cells, each cell_pixels square, may be drawn: at most
// 16 384 pixels on a side and 512 MB of 32-bit pixels. Asked before anything is allocated.
bool PictureFits(qint64 columns, qint64 rows, int cell_pixels);

// Draws cells 1..Width x 1..Height of `layer` exactly as the field draws them, each cell
// cell_pixels square: PaintField on a view that shows the whole layer at once. The document's
// view size, position and current layer are set for it; everything else stays.
QImage PaintLayerPicture(Document& document, int layer, int cell_pixels);

// The 256 symbols drawn the same way, as a 16 x 16 field whose code c lies in column c % 16,
// row c / 16.
QImage PaintSymbolSheet(const SymbolTable& symbols, int cell_pixels);

// Encodes the picture as PNG onto the device. Returns whether all was written.
bool WritePng(QIODevice& out, const QImage& image);

}  // namespace kletko::cli
