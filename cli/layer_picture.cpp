/*
 * Turns a document's cells into pictures by pointing its geometry at one whole layer and painting
 * the field onto a surface where one cell is cell_pixels square. The symbol sheet builds a
 * throwaway document holding every code once and paints it the same way. PictureFits belongs
 * before either paint call, since the surface is allocated at full size.
 */
#include "layer_picture.h"

#include <QImageWriter>

#include "color_table.h"
#include "drawing_surface.h"
#include "field_painting.h"

namespace kletko::cli {
namespace {

constexpr qint64 kMaxPictureSide = 16384;
constexpr qint64 kMaxPictureBytes = qint64{512} * 1024 * 1024;
constexpr qint64 kBytesPerPixel = 4;  // the drawing surface's RGB32 pixels
constexpr int kSheetColumns = 16;

}  // namespace

bool PictureFits(qint64 columns, qint64 rows, int cell_pixels) {
  const qint64 width = columns * cell_pixels;
  const qint64 height = rows * cell_pixels;
  // All sizes are qint64, so nothing overflows. A square at the 16 384 side limit needs 1 GiB and
  // is refused by the byte limit; 11 585 pixels a side is the largest square that passes (about
  // 536.8 million bytes). Zero or negative counts fail the first two tests.
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height * kBytesPerPixel <= kMaxPictureBytes;
}

QImage PaintLayerPicture(Document& document, int layer, int cell_pixels) {
  MatrixGeometry& geometry = document.Geometry();
  const int width = geometry.Width();
  const int height = geometry.Height();
  // The view then starts at column and row 1 and spans the whole layer; these settings stay on the
  // caller's document after return.
  geometry.SetViewWidth(width);
  geometry.SetViewHeight(height);
  geometry.SetFirstColumn(1);
  geometry.SetFirstRow(1);
  geometry.SetCurrentLayer(layer);
  // One user unit is one cell, so every cell edge falls on a whole multiple of cell_pixels.
  DrawingSurface surface(QSize(width * cell_pixels, height * cell_pixels), 1.0, kCellBackColor);
  PaintField(document, surface);
  return surface.Image();
}

QImage PaintSymbolSheet(const SymbolTable& symbols, int cell_pixels) {
  Document sheet;
  for (int code = 0; code < kCodeCount; ++code)
    sheet.SetShapes(code, symbols.Shapes(code));
  MatrixGeometry& geometry = sheet.Geometry();
  geometry.SetWidth(kSheetColumns);
  // One row per 16 codes, each row filled left to right from column 1.
  geometry.SetHeight(kCodeCount / kSheetColumns);
  geometry.SetLayerCount(1);
  uint8_t codes[kSheetColumns];
  for (int row = 1; row <= kCodeCount / kSheetColumns; ++row) {
    for (int column = 0; column < kSheetColumns; ++column)
      codes[column] = static_cast<uint8_t>((row - 1) * kSheetColumns + column);
    sheet.SetRow(row, 1, codes, kSheetColumns);
  }
  return PaintLayerPicture(sheet, 1, cell_pixels);
}

bool WritePng(QIODevice& out, const QImage& image) {
  QImageWriter writer(&out, QByteArrayLiteral("png"));
  return writer.write(image);
}

}  // namespace kletko::cli
