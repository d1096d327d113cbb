/*
 * Draws cells whose code has no shape as a coloured square bearing its number. ShowsCodeNumber
 * decides this per code, and the HoldsCodesWithoutShapes overloads ask whether a document or a
 * block contains such codes. Paint draws every visible cell, while PaintOver redraws only the
 * numbered ones over a finished field. Both go through DrawNumberedCell, which copies a cached
 * picture from NumberedCell and draws the grid box over it. The cache keeps pictures per cell
 * size, at most kKeptSizes sizes.
 */
#include "code_numbers.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "color_table.h"
#include "field_painting.h"

namespace kletko {

namespace {

// A cell is a few device pixels wide and high: a resized window leaves a handful of sizes.
constexpr size_t kKeptSizes = 16;
// Below this many pixels a side a cell shows only its colour.
constexpr int kSmallestNumberedCell = 8;

// Hues a golden angle apart, in four rings of lightness and saturation, so that neighbouring
// codes never look alike and no colour comes twice.
std::array<QRgb, kCodeCount> MakeColourTable() {
  std::array<QRgb, kCodeCount> table{};
  // Code 0 gets the background, though ShowsCodeNumber never selects it.
  table[0] = kCellBackColor;
  for (int code = 1; code < kCodeCount; ++code) {
    // Hues step by 137 degrees modulo 360: codes 1, 2 and 3 get 137, 274 and 51.
    const int hue = (code * 137) % 360;
    const int ring = code % 4;
    // Saturation 255, 215, 175 or 135 by code % 4; value from 235 down to 130 in steps of 35 by
    // (code / 4) % 4.
    const int saturation = 255 - ring * 40;
    const int value = 235 - ((code / 4) % 4) * 35;
    table[code] = QColor::fromHsv(hue, saturation, value).rgb();
  }
  return table;
}

bool HasShapes(const Symbol& symbol) {
  return std::any_of(symbol.begin(), symbol.end(), [](const SymbolElement& element) {
    // Only kinds whose values lie from Point to FilledBox count, so a symbol made of other kinds
    // alone still shows its number.
    return element.Kind() >= static_cast<uint8_t>(ElementKind::Point) &&
           element.Kind() <= static_cast<uint8_t>(ElementKind::FilledBox);
  });
}

void CopyPicture(const QImage& picture, QImage& target, QPoint at) {
  const qsizetype row_bytes = qsizetype{picture.width()} * 4;
  const qsizetype stride = target.bytesPerLine();
  // Four bytes a pixel: the target must be 32-bit, which callers check by depth. The target's
  // stride is used because its rows may be longer than the picture's.
  uchar* out = target.bits() + at.y() * stride + qsizetype{at.x()} * 4;
  for (int y = 0; y < picture.height(); ++y, out += stride)
    std::memcpy(out, picture.constScanLine(y), row_bytes);
}

std::array<bool, kCodeCount> CodesShowingNumbers(const SymbolTable& symbols) {
  std::array<bool, kCodeCount> shows{};
  // shows[0] stays false: empty cells never show a number.
  for (int code = 1; code < kCodeCount; ++code)
    shows[code] = ShowsCodeNumber(symbols, static_cast<uint8_t>(code));
  return shows;
}

}  // namespace

QRgb CodeNumberColour(uint8_t code) {
  static const std::array<QRgb, kCodeCount> table = MakeColourTable();
  return table[code];
}

bool ShowsCodeNumber(const SymbolTable& symbols, uint8_t code) {
  return code != 0 && !HasShapes(symbols.Shapes(code));
}

bool HoldsCodesWithoutShapes(const Document& document) {
  std::array<bool, kCodeCount> shows{};
  bool any = false;
  for (int code = 1; code < kCodeCount; ++code) {
    shows[code] = ShowsCodeNumber(document.Symbols(), static_cast<uint8_t>(code));
    any = any || shows[code];
  }
  // When every code has shapes, no cell needs to be scanned.
  if (!any)
    return false;
  const MatrixGeometry& geometry = document.Geometry();
  const MatrixCells& cells = document.Cells();
  // Coordinates run from 1, over every layer.
  for (int layer = 1; layer <= geometry.LayerCount(); ++layer) {
    for (int row = 1; row <= geometry.Height(); ++row) {
      for (int column = 1; column <= geometry.Width(); ++column) {
        if (shows[cells.At(column, row, layer)])
          return true;
      }
    }
  }
  return false;
}

bool HoldsCodesWithoutShapes(const CellBlock& block, const SymbolTable& symbols) {
  std::array<bool, kCodeCount> seen{};
  // Each distinct code is tested once, however many cells hold it.
  for (const uint8_t code : block.Codes())
    seen[code] = true;
  for (int code = 1; code < kCodeCount; ++code) {
    if (seen[code] && ShowsCodeNumber(symbols, static_cast<uint8_t>(code)))
      return true;
  }
  return false;
}

void CodeNumbersPainter::Paint(const Document& document, DrawingSurface& field) {
  const std::optional<FieldCells> view = BeginFieldPainting(document, field);
  if (!view)
    return;
  const MatrixCells& cells = document.Cells();
  const SymbolTable& symbols = document.Symbols();
  const std::array<bool, kCodeCount> shows = CodesShowingNumbers(symbols);
  // Numbered pictures are copied only into 32-bit images; at any other depth every cell is drawn
  // with its shapes.
  const bool copies = field.Image().depth() == 32;
  // In the field's order, column by column, each from the top.
  for (int i = 0; i < view->columns; ++i) {
    for (int j = 0; j < view->rows; ++j) {
      const uint8_t code = cells.At(view->first_column + i, view->first_row + j, view->layer);
      if (shows[code] && copies)
        DrawNumberedCell(code, field, i, j);
      else
        DrawFieldCell(field, symbols.Shapes(code), i, j);
    }
  }
}

void CodeNumbersPainter::PaintOver(const Document& document, DrawingSurface& field) {
  const MatrixGeometry& geometry = document.Geometry();
  // The visible count is limited by the view and by the cells left from the first one: width 100,
  // first column 95 and view 10 give 6 columns.
  const int columns = std::min(geometry.ViewWidth(), geometry.Width() - geometry.FirstColumn() + 1);
  const int rows = std::min(geometry.ViewHeight(), geometry.Height() - geometry.FirstRow() + 1);
  if (columns <= 0 || rows <= 0 || field.Image().depth() != 32)
    return;
  const int layer = std::clamp(geometry.CurrentLayer(), 1, kMaxLayers);
  const MatrixCells& cells = document.Cells();
  const std::array<bool, kCodeCount> shows = CodesShowingNumbers(document.Symbols());
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      const uint8_t code = cells.At(geometry.FirstColumn() + i, geometry.FirstRow() + j, layer);
      if (shows[code])
        DrawNumberedCell(code, field, i, j);
    }
  }
}

void CodeNumbersPainter::DrawNumberedCell(uint8_t code, DrawingSurface& field, int i, int j) {
  // An empty pixel box draws nothing.
  const QRect box = field.PixelBox(i, j, i + 1, j + 1);
  if (box.isEmpty())
    return;
  QImage& image = field.WritableImage();
  CopyPicture(NumberedCell(code, box.size(), image.format()), image, box.topLeft());
  // The grid is drawn after the copy, so it stays on top of the picture.
  field.DrawBox(i, j, i + 1, j + 1, kGridLineColor);
}

const QImage& CodeNumbersPainter::NumberedCell(uint8_t code, QSize size, QImage::Format format) {
  auto kept = std::find_if(sizes_.begin(), sizes_.end(),
                           [&](const NumberedCells& cells) { return cells.size == size; });
  if (kept == sizes_.end()) {
    // When 16 sizes are kept and a new one comes, the whole cache is dropped rather than one
    // entry.
    if (sizes_.size() >= kKeptSizes)
      sizes_.clear();
    sizes_.push_back({size, {}});
    kept = sizes_.end() - 1;
  }
  QImage& picture = kept->cells[code];
  // A picture of another format is drawn again at this size.
  if (!picture.isNull() && picture.format() == format)
    return picture;

  const QColor colour = QColor::fromRgb(CodeNumberColour(code));
  picture = QImage(size, format);
  picture.fill(colour);
  const int side = std::min(size.width(), size.height());
  if (side >= kSmallestNumberedCell) {
    QPainter painter(&picture);
    QFont font;
    const QString number = QString::number(code);
    // Three digits fit across the cell, and the height takes at most half the cell.
    font.setPixelSize(std::max(6, std::min(side / 2, size.width() * 10 / 19)));
    font.setBold(true);
    painter.setFont(font);
    // Black text on light colours, white on dark ones.
    painter.setPen(colour.lightness() > 140 ? Qt::black : Qt::white);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, number);
  }
  return picture;
}

}  // namespace kletko
