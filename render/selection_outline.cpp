/*
 * Draws a dashed outline two pixels wide around the selected cells, straight into the field's
 * image. The selection's edges become pixel positions through CellEdgePixel, counted from the
 * view's first column and row. DashRow and DashColumn then draw each ring's four sides and clip
 * them to the image, so only the visible sides of a partly hidden selection appear.
 */
#include "selection_outline.h"

#include <algorithm>

#include "color_table.h"
#include "field_cell_edges.h"

namespace kletko {

namespace {

constexpr int kDash = 4;
// Or-ing in 0xFF000000 makes both dash colours fully opaque.
constexpr QRgb kDashColors[2] = {kColorTable[15] | 0xFF000000u, kColorTable[0] | 0xFF000000u};

// The pixels of a row or column segment, from `from` to `to` inclusive, clipped to 0..limit - 1.
struct Span {
  int64_t from, to;
  // The ends are 64-bit, so ends far outside the image clip without overflow. It returns false
  // when no pixel is left.
  bool Clip(int limit) {
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, limit - 1);
    return from <= to;
  }
};

QRgb DashColor(int64_t x, int64_t y) {
  // The colour depends on x + y, so dashes run diagonally and carry on around corners. With kDash
  // 4, sums 0 to 3 take the first colour and 4 to 7 the second. The coordinates are never negative
  // here because the callers clip them first.
  return kDashColors[((x + y) / kDash) % 2];
}

void DashRow(QImage& image, int64_t y, Span span) {
  if (y < 0 || y >= image.height() || !span.Clip(image.width()))
    return;
  // The row is read as QRgb pixels, so the image must hold 32-bit pixels.
  auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
  for (int64_t x = span.from; x <= span.to; ++x)
    pixels[x] = DashColor(x, y);
}

void DashColumn(QImage& image, int64_t x, Span span) {
  if (x < 0 || x >= image.width() || !span.Clip(image.height()))
    return;
  // A column crosses rows, so each pixel looks up its own scan line.
  for (int64_t y = span.from; y <= span.to; ++y)
    reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)))[x] = DashColor(x, y);
}

}  // namespace

void PaintSelectionOutline(DrawingSurface& field, const MatrixGeometry& geometry,
                           const CellRect& selection) {
  QImage& image = field.WritableImage();
  const int view_width = geometry.ViewWidth();
  const int view_height = geometry.ViewHeight();
  if (image.isNull() || selection.IsEmpty() || view_width <= 0 || view_height <= 0)
    return;
  const int64_t left =
      CellEdgePixel(selection.left - geometry.FirstColumn(), image.width(), view_width);
  // Right() + 1 is the edge after the last selected column, so the outline encloses that column.
  const int64_t right =
      CellEdgePixel(selection.Right() + 1 - geometry.FirstColumn(), image.width(), view_width);
  const int64_t top =
      CellEdgePixel(selection.top - geometry.FirstRow(), image.height(), view_height);
  const int64_t bottom =
      CellEdgePixel(selection.Bottom() + 1 - geometry.FirstRow(), image.height(), view_height);
  // The outer ring on the cells' outline, the inner one just inside it.
  for (int inset = 0; inset < 2; ++inset) {
    // When the selection is under three pixels across, the inner ring's span is reversed, and Clip
    // drops it.
    const Span across{left + inset, right - inset};
    const Span down{top + inset, bottom - inset};
    DashRow(image, top + inset, across);
    DashRow(image, bottom - inset, across);
    DashColumn(image, left + inset, down);
    DashColumn(image, right - inset, down);
  }
}

}  // namespace kletko
