#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <cstdint>
#include <optional>
#include <vector>

#include "cell_rect.h"
#include "matrix_cells.h"

namespace kletko {

// One square tile a code, every tile `side` pixels a side, kept in the pixel format of the
// pictures it is copied into: 32-bit pixels (QImage::Format_RGB32) or 8-bit indices into
// kColorTable (QImage::Format_Indexed8, whose colour table is kColorTable). Tiles start black.
class CodeTiles {
 public:
  // side >= 1; any format other than the two above is taken as Format_RGB32.
  CodeTiles(int side, QImage::Format format);

  int Side() const { return side_; }
  QImage::Format Format() const { return format_; }
  int PixelBytes() const { return format_ == QImage::Format_Indexed8 ? 1 : 4; }
  int RowBytes() const { return side_ * PixelBytes(); }

  // The tile of `code` becomes the side x side square of `picture` (32-bit pixels) whose
  // top-left pixel is `from`. False, and the tile unchanged, when the square is not all inside
  // the picture or, for indexed tiles, a colour of it is not in kColorTable.
  bool Set(uint8_t code, const QImage& picture, QPoint from);
  // Every pixel of the tile of `code` in one colour; false as above.
  bool Fill(uint8_t code, QRgb color);
  // Pixel y of the tile of `code`; the next code's tile follows the last row of this one.
  const uint8_t* Row(uint8_t code, int y) const {
    return bytes_.data() + (static_cast<size_t>(code) * side_ + y) * RowBytes();
  }

  // A colour as a pixel value of this format: itself, or its index in kColorTable.
  std::optional<uint32_t> PixelValue(QRgb color) const;

 private:
  int side_;
  QImage::Format format_;
  std::vector<uint8_t> bytes_;  // the tiles of codes 0..255, one after another
};

// Whether `target` has the tiles' format and holds width x height tiles with the top-left one
// at pixel `at`.
bool HoldsTiles(const QImage& target, const CodeTiles& tiles, QPoint at, int width, int height);

// Copies the tile of every cell of `rect` of `layer` into `target`: the tile of the rect's
// top-left cell with its top-left pixel at `at`, the others beside and below it. False, with
// nothing copied, when the target does not hold them (HoldsTiles) or the rect is not inside the
// cell store.
bool StampCodes(const MatrixCells& cells, int layer, const CellRect& rect, const CodeTiles& tiles,
                QImage& target, QPoint at);

}  // namespace kletko
