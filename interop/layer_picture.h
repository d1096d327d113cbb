#pragma once

#include <QIODevice>
#include <QImage>

#include "document.h"

namespace kletko::interop {

// Whether a picture of columns x rows cells, each cell_pixels square, may be drawn: at most
// 16 384 pixels on a side and 512 MB of 32-bit pixels. Asked before anything is allocated.
bool PictureFits(qint64 columns, qint64 rows, int cell_pixels);

// Draws cells 1..Width x 1..Height of `layer` exactly as the field draws them on a view that
// shows the whole layer at once, each cell cell_pixels square, as indices into the colour
// table: each code's cell is drawn once and copied where the code stands. A null picture when
// there is no memory for it.
QImage PaintLayerPicture(const Document& document, int layer, int cell_pixels);

// Every layer of the matrix as PaintLayerPicture draws it, one below the other, layer 1 on top.
QImage PaintAllLayersPicture(const Document& document, int cell_pixels);

// The 256 symbols as tiles of a tileset, 16 a row, code c in column c % 16 and row c / 16: each
// the code's cell as the field draws it with nothing but background around it, so that a tile
// holds nothing of the tiles beside it.
QImage PaintSymbolSheet(const SymbolTable& symbols, int cell_pixels);

// Encodes the picture as PNG onto the device; an indexed picture at the fewest bits a pixel
// that its colours need. Returns whether all was written.
bool WritePng(QIODevice& out, const QImage& image);

}  // namespace kletko::interop
