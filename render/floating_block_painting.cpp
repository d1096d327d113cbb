/*
 * Draws a block of cells floating over the painted field: each of its cells inside both the matrix
 * and the view is blended half and half with the field's pixels, then an outline runs along the
 * block's whole border. Cell pictures are made per code at the field's current cell size and kept
 * until that size changes or the symbol differs. Edges come from CellEdgePixel, the field's own
 * mapping, so the block lines up with the field's cells.
 */
#include "floating_block_painting.h"

#include <algorithm>
#include <cmath>

#include "color_table.h"
#include "draw_symbol.h"
#include "field_cell_edges.h"

namespace kletko {

namespace {

// Made opaque because it is written straight into RGB32 pixels.
constexpr QRgb kFloatingOutlineColor = kColorTable[14] | 0xFF000000u;

// Half of each channel of both pixels: the block's pixel shows half transparent.
inline QRgb HalfAndHalf(QRgb under, QRgb over) {
  // Clearing each channel's low bit before the shift keeps it out of the channel below, and two
  // halves of at most 127 never carry: black under 0x0000FF gives 0x00007F.
  return (((under & 0xFEFEFEu) >> 1) + ((over & 0xFEFEFEu) >> 1)) | 0xFF000000u;
}

void FillRow(QImage& image, int64_t y, int64_t from, int64_t to, QRgb color) {
  if (y < 0 || y >= image.height())
    return;
  from = std::max<int64_t>(from, 0);
  // Edges may lie far outside the image, so the 64-bit bounds are clamped to it; both ends are
  // included.
  to = std::min<int64_t>(to, image.width() - 1);
  auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
  for (int64_t x = from; x <= to; ++x)
    pixels[x] = color;
}

void FillColumn(QImage& image, int64_t x, int64_t from, int64_t to, QRgb color) {
  if (x < 0 || x >= image.width())
    return;
  from = std::max<int64_t>(from, 0);
  to = std::min<int64_t>(to, image.height() - 1);
  for (int64_t y = from; y <= to; ++y)
    reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)))[x] = color;
}

}  // namespace

// A cell at the field's scale with its origin on pixel (0, 0): the fill and the symbol, then
// the left and top edges of the outline; the right and bottom edges belong to the next cell.
const QImage& FloatingBlockPainter::TileOf(int code, const Symbol& symbol) {
  Tile& tile = tiles_[code];
  if (!tile.image.isNull() && tile.symbol == symbol)
    return tile.image;
  // A cell spans at most ceil(cell size) pixels between two edges; the tile is one pixel larger.
  const int width = static_cast<int>(std::ceil(cell_width_)) + 1;
  const int height = static_cast<int>(std::ceil(cell_height_)) + 1;
  DrawingSurface surface(QSize(width, height), 1.0, kCellBackColor);
  // One user unit becomes cell_width_ pixels: a cell 10.5 pixels wide gives a 12-pixel tile and a
  // user width of 12 / 10.5.
  surface.SetUserScale(width / cell_width_, height / cell_height_);
  surface.FillBox(0, 0, 1, 1, kCellBackColor);
  DrawSymbol(surface, symbol, 0, 0, 1, kElementsPerSymbol, EmptyElementRule::Skipped);
  QImage& image = surface.WritableImage();
  const QRgb grid = kGridLineColor | 0xFF000000u;
  // Written as pixels, so the grid is exactly row 0 and column 0 of the tile at any cell size.
  FillRow(image, 0, 0, width - 1, grid);
  FillColumn(image, 0, 0, height - 1, grid);
  tile.image = image;
  tile.symbol = symbol;
  return tile.image;
}

void FloatingBlockPainter::Paint(DrawingSurface& field, const MatrixGeometry& geometry,
                                 const CellBlock& block, CellPosition top_left,
                                 const SymbolTable& symbols) {
  QImage& image = field.WritableImage();
  const int view_width = geometry.ViewWidth();
  const int view_height = geometry.ViewHeight();
  if (image.isNull() || block.IsEmpty() || view_width <= 0 || view_height <= 0)
    return;
  const int pixels_x = image.width();
  const int pixels_y = image.height();
  const double cell_width = static_cast<double>(pixels_x) / view_width;
  const double cell_height = static_cast<double>(pixels_y) / view_height;
  // Tiles are drawn at one cell size, so a new size drops them all.
  if (cell_width != cell_width_ || cell_height != cell_height_) {
    tiles_ = {};
    cell_width_ = cell_width;
    cell_height_ = cell_height;
  }

  // The block's cells inside the matrix and the view, in view cells.
  const int first_x = std::max({0, 1 - top_left.column, geometry.FirstColumn() - top_left.column});
  // first_x and first_y skip block cells before matrix cell 1 and before the view's first cell: a
  // block at column -2, with the view from column 1, starts at its cell 3.
  const int first_y = std::max({0, 1 - top_left.row, geometry.FirstRow() - top_left.row});
  // Each end stops at the block, matrix or view, whichever ends first: a 5-wide block at column 8
  // of a 10-column matrix stops after 3 cells when the view reaches that far.
  const int end_x = std::min({block.Width(), geometry.Width() - top_left.column + 1,
                              geometry.FirstColumn() + view_width - top_left.column});
  const int end_y = std::min({block.Height(), geometry.Height() - top_left.row + 1,
                              geometry.FirstRow() + view_height - top_left.row});
  const int view_x = top_left.column - geometry.FirstColumn();
  const int view_y = top_left.row - geometry.FirstRow();
  for (int y = first_y; y < end_y; ++y) {
    const int64_t top = CellEdgePixel(view_y + y, pixels_y, view_height);
    const int64_t bottom = CellEdgePixel(view_y + y + 1, pixels_y, view_height);
    const uint8_t* codes = block.Row(y, 0);
    for (int x = first_x; x < end_x; ++x) {
      const int64_t left = CellEdgePixel(view_x + x, pixels_x, view_width);
      const int64_t right = CellEdgePixel(view_x + x + 1, pixels_x, view_width);
      const QImage& tile = TileOf(codes[x], symbols.Shapes(codes[x]));
      // The copy stays inside the tile; a cell narrower than a pixel has right == left and draws
      // nothing.
      const int64_t width = std::min<int64_t>(right - left, tile.width());
      const int64_t height = std::min<int64_t>(bottom - top, tile.height());
      for (int64_t row = 0; row < height; ++row) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(top + row))) + left;
        const auto* in = reinterpret_cast<const QRgb*>(tile.constScanLine(static_cast<int>(row)));
        for (int64_t i = 0; i < width; ++i)
          out[i] = HalfAndHalf(out[i], in[i]);
      }
    }
  }

  // The outline follows the whole block, even parts off the matrix or view; FillRow and FillColumn
  // clip it to the image.
  const int64_t left = CellEdgePixel(view_x, pixels_x, view_width);
  const int64_t right = CellEdgePixel(int64_t{view_x} + block.Width(), pixels_x, view_width);
  const int64_t top = CellEdgePixel(view_y, pixels_y, view_height);
  const int64_t bottom = CellEdgePixel(int64_t{view_y} + block.Height(), pixels_y, view_height);
  FillRow(image, top, left, right, kFloatingOutlineColor);
  FillRow(image, bottom, left, right, kFloatingOutlineColor);
  FillColumn(image, left, top, bottom, kFloatingOutlineColor);
  FillColumn(image, right, top, bottom, kFloatingOutlineColor);
}

}  // namespace kletko
