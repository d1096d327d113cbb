/*
 * Keeps one ready-made tile per cell code and stamps a rectangle of stored cells into an image by
 * copying tile rows. CodeTiles holds the 256 tiles in one byte buffer already in the target's
 * pixel format, so each pixel row of a cell is a single memcpy from Row(). Tiles are set with Fill
 * or cut from a 32-bit picture with Set; StampCodes checks the target with HoldsTiles and copies
 * nothing when it fails.
 */
#include "code_tiles.h"

#include <cstring>

#include "color_table.h"

namespace kletko {

namespace {

// Copies tile rows of kRowBytes bytes (0: row_bytes, known only at run time). A row size known
// to the compiler turns each copy into a few moves instead of a library call.
template <int kRowBytes>
void CopyTileRows(const MatrixCells& cells, int layer, const CellRect& rect, const CodeTiles& tiles,
                  uchar* first, qsizetype stride, int row_bytes) {
  if constexpr (kRowBytes > 0)
    row_bytes = kRowBytes;
  const int side = tiles.Side();
  for (int r = 0; r < rect.height; ++r) {
    // Columns count from 1, so column rect.left is element rect.left - 1 of the stored row.
    const uint8_t* codes = cells.Row(rect.top + r, layer) + (rect.left - 1);
    for (int y = 0; y < side; ++y) {
      // Pixel row y of cell row r lies r x side + y rows below the first, worked out in qsizetype
      // so it does not wrap in int.
      uchar* out = first + (static_cast<qsizetype>(r) * side + y) * stride;
      for (int x = 0; x < rect.width; ++x, out += row_bytes)
        std::memcpy(out, tiles.Row(codes[x], y), row_bytes);
    }
  }
}

}  // namespace

CodeTiles::CodeTiles(int side, QImage::Format format)
    : side_(std::max(side, 1)),
      format_(format == QImage::Format_Indexed8 ? format : QImage::Format_RGB32),
      bytes_(static_cast<size_t>(kCodeCount) * side_ * RowBytes()) {
  for (int code = 0; code < kCodeCount; ++code)
    Fill(static_cast<uint8_t>(code), kCellBackColor);
}

std::optional<uint32_t> CodeTiles::PixelValue(QRgb color) const {
  if (format_ != QImage::Format_Indexed8)
    return color | 0xFF000000u;
  // Only red, green and blue are compared, alpha ignored, and the first match wins: qRgb(0, 0,
  // 128) gives index 1, qRgb(0, 0, 100) gives nullopt.
  for (uint32_t index = 0; index < std::size(kColorTable); ++index) {
    if (qRed(color) == qRed(kColorTable[index]) && qGreen(color) == qGreen(kColorTable[index]) &&
        qBlue(color) == qBlue(kColorTable[index]))
      return index;
  }
  return std::nullopt;
}

bool CodeTiles::Set(uint8_t code, const QImage& picture, QPoint from) {
  if (picture.depth() != 32 || from.x() < 0 || from.y() < 0 || from.x() + side_ > picture.width() ||
      from.y() + side_ > picture.height())
    return false;
  // The square goes into a scratch tile first, so a colour failing halfway leaves the stored tile
  // as it was.
  std::vector<uint8_t> tile(static_cast<size_t>(side_) * RowBytes());
  for (int y = 0; y < side_; ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(from.y() + y));
    for (int x = 0; x < side_; ++x) {
      const std::optional<uint32_t> value = PixelValue(pixels[from.x() + x]);
      if (!value)
        return false;
      uint8_t* out = tile.data() + (static_cast<size_t>(y) * side_ + x) * PixelBytes();
      if (PixelBytes() == 1)
        *out = static_cast<uint8_t>(*value);
      else
        std::memcpy(out, &*value, 4);
    }
  }
  std::memcpy(bytes_.data() + static_cast<size_t>(code) * tile.size(), tile.data(), tile.size());
  return true;
}

bool CodeTiles::Fill(uint8_t code, QRgb color) {
  const std::optional<uint32_t> value = PixelValue(color);
  if (!value)
    return false;
  uint8_t* tile = bytes_.data() + static_cast<size_t>(code) * side_ * RowBytes();
  for (int p = 0; p < side_ * side_; ++p) {
    if (PixelBytes() == 1)
      tile[p] = static_cast<uint8_t>(*value);
    else
      std::memcpy(tile + 4 * p, &*value, 4);
  }
  return true;
}

bool HoldsTiles(const QImage& target, const CodeTiles& tiles, QPoint at, int width, int height) {
  if (target.format() != tiles.Format() || width < 0 || height < 0 || at.x() < 0 || at.y() < 0)
    return false;
  // side is 64-bit, so width x side cannot wrap; with side 8, width 10 and at.x() 5 the target
  // must be at least 85 pixels wide.
  const qint64 side = tiles.Side();
  return at.x() + width * side <= target.width() && at.y() + height * side <= target.height();
}

bool StampCodes(const MatrixCells& cells, int layer, const CellRect& rect, const CodeTiles& tiles,
                QImage& target, QPoint at) {
  if (!HoldsTiles(target, tiles, at, rect.width, rect.height))
    return false;
  // An empty rect copies nothing and succeeds once the target check has passed, its position never
  // checked against the cell store.
  if (rect.IsEmpty())
    return true;
  if (layer < 1 || layer > kMaxLayers || rect.left < 1 || rect.top < 1 ||
      rect.Right() > kMaxColumns || rect.Bottom() > kMaxRows)
    return false;
  const qsizetype stride = target.bytesPerLine();
  uchar* first = target.bits() + at.y() * stride + qsizetype{at.x()} * tiles.PixelBytes();
  const int row_bytes = tiles.RowBytes();
  // Common row sizes get their own instance: an indexed tile of side 8 has 8-byte rows, an RGB32
  // one 32; RGB32 side 3 gives 12 and takes the run-time size.
  switch (row_bytes) {
    case 1:
      CopyTileRows<1>(cells, layer, rect, tiles, first, stride, 1);
      break;
    case 2:
      CopyTileRows<2>(cells, layer, rect, tiles, first, stride, 2);
      break;
    case 4:
      CopyTileRows<4>(cells, layer, rect, tiles, first, stride, 4);
      break;
    case 8:
      CopyTileRows<8>(cells, layer, rect, tiles, first, stride, 8);
      break;
    case 16:
      CopyTileRows<16>(cells, layer, rect, tiles, first, stride, 16);
      break;
    case 32:
      CopyTileRows<32>(cells, layer, rect, tiles, first, stride, 32);
      break;
    case 64:
      CopyTileRows<64>(cells, layer, rect, tiles, first, stride, 64);
      break;
    default:
      CopyTileRows<0>(cells, layer, rect, tiles, first, stride, row_bytes);
  }
  return true;
}

}  // namespace kletko
