/*
 * Draws the document's cells into palette-indexed pictures and encodes pictures as PNG. Each
 * painter makes an Indexed8 picture over the colour table and hands it to a LayerStamper built
 * from the symbols' field drawing. The stamper then stamps cells at pixel offsets, and a null
 * picture or any failed stamp yields a null QImage. PictureFits is the size check callers make
 * before painting: it bounds each side and the memory of 32-bit pixels.
 */
#include "layer_picture.h"

#include <QImageWriter>
#include <iterator>

#include "color_table.h"
#include "indexed_png.h"
#include "layer_stamping.h"

namespace kletko::interop {
namespace {

constexpr qint64 kMaxPictureSide = 16384;
// With 4 bytes a pixel, a 16384 x 16384 picture would need four times this much, so near-square
// pictures meet this cap first: 11585 x 11585 fits, 11586 x 11586 does not.
constexpr qint64 kMaxPictureBytes = qint64{512} * 1024 * 1024;
constexpr qint64 kBytesPerPixel = 4;  // the drawing surface's RGB32 pixels
constexpr int kSheetColumns = 16;

// A picture of indices into the colour table, which holds every colour the field draws.
QImage IndexedPicture(QSize size) {
  QImage picture(size, QImage::Format_Indexed8);
  // A null picture, whose memory could not be had, gets no table; each painter tests isNull before
  // it stamps.
  if (!picture.isNull())
    picture.setColorTable(QList<QRgb>(std::begin(kColorTable), std::end(kColorTable)));
  return picture;
}

}  // namespace

bool PictureFits(qint64 columns, qint64 rows, int cell_pixels) {
  // Both products are taken in qint64, so an int cell size times a large count does not overflow;
  // a zero or negative count fails the tests for at least 1.
  const qint64 width = columns * cell_pixels;
  const qint64 height = rows * cell_pixels;
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height * kBytesPerPixel <= kMaxPictureBytes;
}

QImage PaintLayerPicture(const Document& document, int layer, int cell_pixels) {
  const MatrixGeometry& geometry = document.Geometry();
  const QSize cells(geometry.Width(), geometry.Height());
  QImage picture = IndexedPicture(cells * cell_pixels);
  LayerStamper stamper(FieldCellDrawing(document.Symbols()), cell_pixels, QImage::Format_Indexed8);
  if (picture.isNull() ||
      !stamper.Draw(document.Cells(), layer, cells, CellRect{1, 1, cells.width(), cells.height()},
                    picture, QPoint(0, 0)))
    return {};
  return picture;
}

QImage PaintAllLayersPicture(const Document& document, int cell_pixels) {
  const MatrixGeometry& geometry = document.Geometry();
  const QSize cells(geometry.Width(), geometry.Height());
  const int layers = geometry.LayerCount();
  // Layers are stacked downwards, so the height is Height x layers cells.
  QImage picture = IndexedPicture(QSize(cells.width(), cells.height() * layers) * cell_pixels);
  LayerStamper stamper(FieldCellDrawing(document.Symbols()), cell_pixels, QImage::Format_Indexed8);
  for (int layer = 1; layer <= layers; ++layer) {
    // Layer n starts (n - 1) x Height x cell_pixels pixels down; for example, with Height 10 and
    // 8-pixel cells, layer 3 starts at y 160.
    const QPoint at(0, (layer - 1) * cells.height() * cell_pixels);
    if (picture.isNull() ||
        !stamper.Draw(document.Cells(), layer, cells, CellRect{1, 1, cells.width(), cells.height()},
                      picture, at))
      return {};
  }
  return picture;
}

QImage PaintSymbolSheet(const SymbolTable& symbols, int cell_pixels) {
  QImage sheet = IndexedPicture(QSize(kSheetColumns, kCodeCount / kSheetColumns) * cell_pixels);
  LayerStamper stamper(FieldCellDrawing(symbols), cell_pixels, QImage::Format_Indexed8);
  for (int code = 0; code < kCodeCount; ++code) {
    // For example, code 37 with 16-pixel cells is in column 5 and row 2, so it is stamped at (80,
    // 32).
    const QPoint at(code % kSheetColumns * cell_pixels, code / kSheetColumns * cell_pixels);
    if (sheet.isNull() || !stamper.DrawLoneCell(static_cast<uint8_t>(code), sheet, at))
      return {};
  }
  return sheet;
}

bool WritePng(QIODevice& out, const QImage& image) {
  // Indexed pictures go through WriteIndexedPng; every other format goes through Qt's PNG writer.
  if (image.format() == QImage::Format_Indexed8)
    return WriteIndexedPng(out, image);
  QImageWriter writer(&out, QByteArrayLiteral("png"));
  return writer.write(image);
}

}  // namespace kletko::interop
