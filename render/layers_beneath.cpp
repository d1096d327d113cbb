#include "layers_beneath.h"

#include <algorithm>
#include <cstring>

#include "color_table.h"
#include "draw_symbol.h"
#include "field_painting.h"

namespace kletko {

namespace {

// A field cell is a few device pixels wide and high: a window resized now and then leaves only
// a handful of sizes worth keeping.
constexpr size_t kKeptSizes = 16;

void CopyPicture(const QImage& picture, QImage& target, QPoint at) {
  const qsizetype row_bytes = qsizetype{picture.width()} * 4;
  const qsizetype stride = target.bytesPerLine();
  uchar* out = target.bits() + at.y() * stride + qsizetype{at.x()} * 4;
  for (int y = 0; y < picture.height(); ++y, out += stride)
    std::memcpy(out, picture.constScanLine(y), row_bytes);
}

}  // namespace

std::optional<uint8_t> CodeBeneath(const MatrixCells& cells, int column, int row, int layer) {
  if (layer <= 1)
    return std::nullopt;
  for (int below = layer - 1; below >= 1; --below) {
    if (const uint8_t code = cells.At(column, row, below); code != 0)
      return code;
  }
  if (cells.At(column, row, layer) == 0)
    return std::nullopt;
  return uint8_t{0};
}

void LayersBeneathPainter::Paint(const Document& document, DrawingSurface& field) {
  const std::optional<FieldCells> view = BeginFieldPainting(document, field);
  if (!view)
    return;
  const MatrixCells& cells = document.Cells();
  const SymbolTable& symbols = document.Symbols();
  if (&symbols != symbols_ || document.ShapesChangeCount() != shapes_count_) {
    sizes_.clear();
    symbols_ = &symbols;
    shapes_count_ = document.ShapesChangeCount();
  }

  const QSizeF scale(field.Image().width() / field.UserWidth(),
                     field.Image().height() / field.UserHeight());
  // In the field's order, column by column, each from the top; a dimmed cell covers its whole
  // square with its edges, as a cell's black fill does.
  for (int i = 0; i < view->columns; ++i) {
    for (int j = 0; j < view->rows; ++j) {
      const int column = view->first_column + i;
      const int row = view->first_row + j;
      const uint8_t code = cells.At(column, row, view->layer);
      const std::optional<uint8_t> beneath = CodeBeneath(cells, column, row, view->layer);
      if (!beneath) {
        DrawFieldCell(field, symbols.Shapes(code), i, j);
        continue;
      }
      const QRect box = field.PixelBox(i, j, i + 1, j + 1);
      if (!box.isEmpty())
        CopyPicture(DimmedCell(symbols, *beneath, box.size(), scale), field.WritableImage(),
                    box.topLeft());
      if (code != 0) {
        DrawSymbol(field, symbols.Shapes(code), i, j, 1, kElementsPerSymbol,
                   EmptyElementRule::Skipped);
      }
      field.DrawBox(i, j, i + 1, j + 1, kGridLineColor);
    }
  }
}

// The cell drawn on a surface of its own pixels at the field's scale, so its shapes land where
// they land on the field (to the pixel when a cell is a whole number of pixels).
const QImage& LayersBeneathPainter::DimmedCell(const SymbolTable& symbols, uint8_t code, QSize size,
                                               QSizeF scale) {
  auto kept = std::find_if(sizes_.begin(), sizes_.end(), [&](const DimmedCells& cells) {
    return cells.size == size && cells.scale == scale;
  });
  if (kept == sizes_.end()) {
    if (sizes_.size() >= kKeptSizes)
      sizes_.clear();
    sizes_.push_back({size, scale, {}});
    kept = sizes_.end() - 1;
  }
  QImage& picture = kept->cells[code];
  if (!picture.isNull())
    return picture;

  const int width = size.width();
  const int height = size.height();
  DrawingSurface cell(size, 1.0, kCellBackColor);
  cell.SetUserScale(width / scale.width(), height / scale.height());
  DrawSymbol(cell, symbols.Shapes(code), 0, 0, 1, kElementsPerSymbol, EmptyElementRule::Skipped);
  picture = cell.Image().copy();
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x)
      line[x] = Dimmed(line[x]);
  }
  return picture;
}

}  // namespace kletko
