/*
 * Draws the field and the palette with plain QPainter calls, as the timing reference for the
 * direct-pixel drawing. Each cell is filled with the cell background, its symbol's elements are
 * mapped from a 256-unit square onto the cell and drawn with one of sixteen cosmetic pens, then
 * the cell is outlined with pen 1. A scaling transform set once per picture lets cells be laid out
 * in cell units for the field and palette units for the tools.
 */
#include "qpainter_reference.h"

#include <QPainter>
#include <QPen>
#include <array>

#include "color_table.h"
#include "palette_painting.h"

namespace kletko {

namespace {

// Cosmetic pens stay one pixel wide under the painter's scaling transform, so lines and outlines
// do not thicken as cells grow.
std::array<QPen, 16> CosmeticPens() {
  std::array<QPen, 16> pens;
  for (int i = 0; i < 16; ++i) {
    pens[i] = QPen(QColor(kColorTable[i]), 1);
    pens[i].setCosmetic(true);
  }
  return pens;
}

void DrawSymbolWithQPainter(QPainter& painter, const std::array<QPen, 16>& pens,
                            const Symbol& symbol, double left, double top, double side,
                            bool empty_ends) {
  // Symbol coordinates span 256 units per cell side: a field cell has side 1, so scale is 1/256
  // and an X1 of 128 lands at the cell's middle.
  const double scale = side / 256;
  for (const SymbolElement& element : symbol) {
    const QPointF a(left + element.X1() * scale, top + element.Y1() * scale);
    const QPointF b(left + element.X2() * scale, top + element.Y2() * scale);
    // Only the low four bits pick a colour, keeping the index inside the sixteen pens.
    const int color = element.Color() & 0x0F;
    switch (element.Kind()) {
      // Kind 0 ends the symbol only when empty_ends is set, as for the palette; on the field it is
      // skipped and later elements are still drawn.
      case 0:
        if (empty_ends)
          return;
        break;
      case 1:
        painter.setPen(pens[color]);
        painter.drawPoint(a);
        break;
      case 2:
        painter.setPen(pens[color]);
        painter.drawLine(a, b);
        break;
      case 3:
        painter.setPen(pens[color]);
        // Normalized so a rectangle whose corners come in either order is drawn the same.
        painter.drawRect(QRectF(a, b).normalized());
        break;
      case 4:
        painter.fillRect(QRectF(a, b).normalized(), QColor(kColorTable[color]));
        break;
      default:
        break;
    }
  }
}

void DrawCell(QPainter& painter, const std::array<QPen, 16>& pens, const QRectF& cell,
              const Symbol& symbol, bool empty_ends) {
  painter.fillRect(cell, QColor(kCellBackColor));
  DrawSymbolWithQPainter(painter, pens, symbol, cell.left(), cell.top(), cell.width(), empty_ends);
  painter.setPen(pens[1]);
  painter.drawRect(cell);
}

}  // namespace

void PaintFieldWithQPainter(const Document& document, QImage& image, QRgb background) {
  // Built on the first call and shared by every later one.
  static const std::array<QPen, 16> pens = CosmeticPens();
  const MatrixGeometry& geometry = document.Geometry();
  QPainter painter(&image);
  painter.fillRect(image.rect(), QColor(background));
  painter.setBrush(Qt::NoBrush);
  painter.setTransform(QTransform::fromScale(double(image.width()) / geometry.ViewWidth(),
                                             double(image.height()) / geometry.ViewHeight()));
  for (int i = 0; i < geometry.ViewWidth(); ++i) {
    for (int j = 0; j < geometry.ViewHeight(); ++j) {
      const int column = geometry.FirstColumn() + i;
      const int row = geometry.FirstRow() + j;
      // Cells beyond the matrix's width or height keep the background fill.
      if (column > geometry.Width() || row > geometry.Height())
        continue;
      const uint8_t code = document.Cells().At(column, row, geometry.CurrentLayer());
      DrawCell(painter, pens, QRectF(i, j, 1, 1), document.Symbols().Shapes(code), false);
    }
  }
}

void PaintToolsWithQPainter(const SymbolTable& symbols, QImage& image) {
  static const std::array<QPen, 16> pens = CosmeticPens();
  QPainter painter(&image);
  painter.setBrush(Qt::NoBrush);
  painter.setTransform(QTransform::fromScale(image.width() / kPaletteUserWidth,
                                             image.height() / kPaletteUserHeight));
  // Eight columns by 32 rows of 16-unit cells, code c + r * 8: row 1, column 0 holds code 8.
  for (int c = 0; c < 8; ++c) {
    for (int r = 0; r < 32; ++r)
      DrawCell(painter, pens, QRectF(16 * c, 16 * r, 16, 16), symbols.Shapes(c + r * 8), true);
  }
}

}  // namespace kletko
