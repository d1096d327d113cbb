#include "layer_stamping.h"

#include <algorithm>
#include <cstring>

#include "color_table.h"
#include "field_painting.h"

namespace kletko {

namespace {

// The kind of drawing a cell of the layer gets: the last column and row draw their far outline
// edges on the picture's last pixels.
int EdgeOf(int column, int row, QSize layer_size) {
  return (column == layer_size.width() ? 1 : 0) | (row == layer_size.height() ? 2 : 0);
}

CellRect Grown(const CellRect& rect, int by) {
  return {rect.left - by, rect.top - by, rect.width + 2 * by, rect.height + 2 * by};
}

void PutPixel(QImage& target, int x, int y, uint32_t value) {
  uchar* line = target.scanLine(y);
  if (target.format() == QImage::Format_Indexed8)
    line[x] = static_cast<uchar>(value);
  else
    reinterpret_cast<uint32_t*>(line)[x] = value;
}

}  // namespace

CellDrawing FieldCellDrawing(const SymbolTable& symbols) {
  return [&symbols](DrawingSurface& surface, uint8_t code, double left, double top) {
    DrawFieldCell(surface, symbols.Shapes(code), left, top);
  };
}

LayerStamper::LayerStamper(CellDrawing drawing, int cell_pixels, QImage::Format format)
    : drawing_(std::move(drawing)),
      cell_pixels_(std::clamp(cell_pixels, 1, kMaxStampedCellPixels)),
      tiles_{CodeTiles(cell_pixels_, format), CodeTiles(cell_pixels_, format),
             CodeTiles(cell_pixels_, format), CodeTiles(cell_pixels_, format)} {}

void LayerStamper::Redraw(uint8_t code) {
  for (auto& kind : drawn_)
    kind[code].drawn = false;
}

const LayerStamper::CellDrawn& LayerStamper::Drawn(uint8_t code, int edge) {
  if (!drawn_[edge][code].drawn)
    DrawCell(code, edge);
  return drawn_[edge][code];
}

// The cell alone on a surface with one cell of room on every side where the layer may have
// neighbours, so every pixel lands where it lands on the layer. Untouched pixels keep alpha 0
// (every drawn pixel is opaque), which tells what the drawing reached.
void LayerStamper::DrawCell(uint8_t code, int edge) {
  const int c = cell_pixels_;
  const int columns = (edge & kLastColumn) ? 2 : 3;
  const int rows = (edge & kLastRow) ? 2 : 3;
  DrawingSurface scratch(QSize(columns * c, rows * c), 1.0, kCellBackColor);
  scratch.SetUserScale(columns, rows);
  std::memset(scratch.WritableImage().bits(), 0, scratch.WritableImage().sizeInBytes());
  drawing_(scratch, code, 1, 1);
  const QImage& image = scratch.Image();

  CellDrawn& drawn = drawn_[edge][code];
  drawn = CellDrawn{};
  drawn.drawn = true;
  drawn.foreign = !tiles_[edge].Set(code, image, QPoint(c, c));
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const bool own_square = x >= c && x < 2 * c && y >= c && y < 2 * c;
      if (qAlpha(line[x]) == 0) {
        // Part of its own square left as it was: only the field's loop shows what is there.
        drawn.loop_only |= own_square;
        continue;
      }
      // The shared edges right of and below the square belong to cells drawn later, whose fill
      // covers them.
      if (x >= c && x <= 2 * c && y >= c && y <= 2 * c)
        continue;
      // On the surface's border the drawing may go on beyond it.
      if (x == 0 || y == 0 || (columns == 3 && x == 3 * c - 1) || (rows == 3 && y == 3 * c - 1)) {
        drawn.loop_only = true;
        continue;
      }
      const std::optional<uint32_t> value = tiles_[edge].PixelValue(line[x]);
      drawn.foreign |= !value;
      if (value)
        drawn.reach.push_back({x - c, y - c, *value});
    }
  }
}

bool LayerStamper::Draw(const MatrixCells& cells, int layer, QSize layer_size, const CellRect& rect,
                        QImage& target, QPoint at) {
  const CellRect whole{1, 1, layer_size.width(), layer_size.height()};
  if (layer < 1 || layer > kMaxLayers || whole.IsEmpty() || whole.width > kMaxColumns ||
      whole.height > kMaxRows)
    return false;
  if (rect.IsEmpty())
    return true;
  if (whole.Intersected(rect) != rect ||
      !HoldsTiles(target, tiles_[0], at, rect.width, rect.height))
    return false;

  // Cells up to one cell away may reach into the rect; which kinds of drawing they take.
  const CellRect around = Grown(rect, 1).Intersected(whole);
  bool loop_only = false;
  bool foreign = false;
  bool reaches = false;
  for (int edge = 0; edge < kEdgeKinds; ++edge) {
    if (((edge & kLastColumn) && around.Right() < whole.width) ||
        ((edge & kLastRow) && around.Bottom() < whole.height))
      continue;
    for (int code = 0; code < kCodeCount; ++code) {
      const CellDrawn& drawn = Drawn(static_cast<uint8_t>(code), edge);
      loop_only |= drawn.loop_only;
      foreign |= drawn.foreign;
      reaches |= !drawn.reach.empty();
    }
  }
  if (foreign)
    return false;
  if (loop_only)
    return DrawEveryCell(cells, layer, layer_size, rect, target, at);
  StampEdges(cells, layer, layer_size, rect, target, at);
  if (reaches)
    PutBackReaches(cells, layer, layer_size, rect, target, at);
  return true;
}

// The rect's cells copied from the tiles of their kind: the inner part, the part in the last
// column, the part in the last row and the last cell.
void LayerStamper::StampEdges(const MatrixCells& cells, int layer, QSize layer_size,
                              const CellRect& rect, QImage& target, QPoint at) {
  const int c = cell_pixels_;
  const int inner_right = std::min(rect.Right(), layer_size.width() - 1);
  const int inner_bottom = std::min(rect.Bottom(), layer_size.height() - 1);
  const int inner_width = inner_right - rect.left + 1;
  const int inner_height = inner_bottom - rect.top + 1;
  const int outer_width = rect.width - inner_width;  // 0 or 1
  const int outer_height = rect.height - inner_height;
  const QPoint outer_at = at + QPoint(inner_width * c, inner_height * c);
  StampCodes(cells, layer, {rect.left, rect.top, inner_width, inner_height}, tiles_[kInside],
             target, at);
  StampCodes(cells, layer, {inner_right + 1, rect.top, outer_width, inner_height},
             tiles_[kLastColumn], target, QPoint(outer_at.x(), at.y()));
  StampCodes(cells, layer, {rect.left, inner_bottom + 1, inner_width, outer_height},
             tiles_[kLastRow], target, QPoint(at.x(), outer_at.y()));
  StampCodes(cells, layer, {inner_right + 1, inner_bottom + 1, outer_width, outer_height},
             tiles_[kLastColumn | kLastRow], target, outer_at);
}

// Each reach of a cell near the rect lands in the rect where its owner cell was drawn before
// that cell; taken in the field's order, later reaches cover earlier ones as there.
void LayerStamper::PutBackReaches(const MatrixCells& cells, int layer, QSize layer_size,
                                  const CellRect& rect, QImage& target, QPoint at) {
  const int c = cell_pixels_;
  const CellRect around =
      Grown(rect, 1).Intersected({1, 1, layer_size.width(), layer_size.height()});
  const int left = (rect.left - 1) * c;
  const int top = (rect.top - 1) * c;
  for (int column = around.left; column <= around.Right(); ++column) {
    for (int row = around.top; row <= around.Bottom(); ++row) {
      const uint8_t code = cells.At(column, row, layer);
      const CellDrawn& drawn = drawn_[EdgeOf(column, row, layer_size)][code];
      for (const ReachPixel& pixel : drawn.reach) {
        const int x = (column - 1) * c + pixel.dx;
        const int y = (row - 1) * c + pixel.dy;
        if (x < left || y < top || x >= left + rect.width * c || y >= top + rect.height * c)
          continue;
        const int owner_column = x / c + 1;
        const int owner_row = y / c + 1;
        if (owner_column > column || (owner_column == column && owner_row > row))
          continue;  // the owner, drawn later, fills over it
        PutPixel(target, at.x() + x - left, at.y() + y - top, pixel.value);
      }
    }
  }
}

// The field's own loop over every cell of the layer, on a surface that ends where the layer
// ends (its far edges land on the same last pixels) and begins at the rect.
bool LayerStamper::DrawEveryCell(const MatrixCells& cells, int layer, QSize layer_size,
                                 const CellRect& rect, QImage& target, QPoint at) {
  const int c = cell_pixels_;
  const int columns = layer_size.width() - rect.left + 1;
  const int rows = layer_size.height() - rect.top + 1;
  if (qint64{columns} * c * rows * c > kMaxPixelCoordinate)
    return false;
  DrawingSurface surface(QSize(columns * c, rows * c), 1.0, kCellBackColor);
  if (surface.Image().isNull())
    return false;
  surface.SetUserScale(columns, rows);
  for (int column = 1; column <= layer_size.width(); ++column) {
    for (int row = 1; row <= layer_size.height(); ++row) {
      drawing_(surface, cells.At(column, row, layer), column - rect.left, row - rect.top);
    }
  }
  const QImage& image = surface.Image();
  for (int y = 0; y < rect.height * c; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < rect.width * c; ++x) {
      const std::optional<uint32_t> value = tiles_[kInside].PixelValue(line[x]);
      if (!value)
        return false;
      PutPixel(target, at.x() + x, at.y() + y, *value);
    }
  }
  return true;
}

bool LayerStamper::DrawLoneCell(uint8_t code, QImage& target, QPoint at) {
  const CodeTiles& tiles = tiles_[kInside];
  if (!HoldsTiles(target, tiles, at, 1, 1) || Drawn(code, kInside).foreign)
    return false;
  for (int y = 0; y < cell_pixels_; ++y) {
    std::memcpy(target.scanLine(at.y() + y) + at.x() * tiles.PixelBytes(), tiles.Row(code, y),
                tiles.RowBytes());
  }
  return true;
}

}  // namespace kletko
