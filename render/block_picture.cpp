#include "block_picture.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "color_table.h"
#include "draw_symbol.h"
#include "drawing_surface.h"

namespace kletko {

namespace {

constexpr int kCell = kBlockPictureCellPixels;

// One code's cell as the field draws it at 16 pixels a cell: the fill, the symbol and the
// outline's left and top edges; the right and bottom edges belong to the next cell. Drawn on a
// surface of two cells a side, so every coordinate maps to the pixel it takes in a large field.
QImage DrawCellTile(const Symbol& symbol) {
  DrawingSurface tile(QSize(2 * kCell, 2 * kCell), 1.0, kCellBackColor);
  tile.SetUserScale(2, 2);
  tile.FillBox(0, 0, 1, 1, kCellBackColor);
  DrawSymbol(tile, symbol, 0, 0, 1, kElementsPerSymbol, EmptyElementRule::Skipped);
  tile.DrawBox(0, 0, 1, 1, kGridLineColor);
  return tile.Image().copy(0, 0, kCell, kCell);
}

}  // namespace

QImage DrawBlockPicture(const CellBlock& block, const SymbolTable& symbols) {
  const qint64 width = qint64{block.Width()} * kCell;
  const qint64 height = qint64{block.Height()} * block.LayerCount() * kCell;
  if (block.IsEmpty() || width > kBlockPictureMaxSide || height > kBlockPictureMaxSide)
    return {};
  QImage picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  std::array<QImage, kCodeCount> tiles;
  for (int layer = 0; layer < block.LayerCount(); ++layer) {
    for (int y = 0; y < block.Height(); ++y) {
      const uint8_t* codes = block.Row(y, layer);
      const int top = (layer * block.Height() + y) * kCell;
      for (int x = 0; x < block.Width(); ++x) {
        QImage& tile = tiles[codes[x]];
        if (tile.isNull())
          tile = DrawCellTile(symbols.Shapes(codes[x]));
        for (int line = 0; line < kCell; ++line) {
          std::memcpy(picture.scanLine(top + line) + x * kCell * 4, tile.constScanLine(line),
                      kCell * 4);
        }
      }
    }
  }
  // The far edges of the last column and row fall on the picture's last pixels, as the field's
  // do on its client area's.
  const QRgb grid = kGridLineColor | 0xFF000000u;
  for (int y = 0; y < picture.height(); ++y)
    reinterpret_cast<QRgb*>(picture.scanLine(y))[picture.width() - 1] = grid;
  auto* bottom = reinterpret_cast<QRgb*>(picture.scanLine(picture.height() - 1));
  std::fill(bottom, bottom + picture.width(), grid);
  return picture;
}

}  // namespace kletko
