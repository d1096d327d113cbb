#include "program_emblem.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QtMath>
#include <array>
#include <vector>

namespace kletko {

namespace {

const QColor kGround(128, 0, 128);
const QColor kGroundEdge(72, 0, 72);
const QColor kDigit(255, 255, 255);
const QColor kOutline(0, 0, 0);
const QColor kPenBody(255, 208, 0);
const QColor kPenWood(240, 200, 150);
const QColor kPenEnd(224, 64, 64);

// The digits 1, 2 and 3 as dot patterns, so they stay crisp at every size without a font.
using Glyphs = std::array<std::vector<const char*>, 3>;

const Glyphs& SmallDigits() {
  static const Glyphs digits = {{
      {".#.", "##.", ".#.", ".#.", "###"},
      {"##.", "..#", ".#.", "#..", "###"},
      {"##.", "..#", ".#.", "..#", "##."},
  }};
  return digits;
}

const Glyphs& TallDigits() {
  static const Glyphs digits = {{
      {"..#.", ".##.", "#.#.", "..#.", "..#.", "..#.", ".###"},
      {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"},
      {"###.", "...#", "...#", ".##.", "...#", "...#", "###."},
  }};
  return digits;
}

struct Layout {
  int size;
  const Glyphs& (*digits)();
  int dot;      // pixels per dot of a digit
  QSize cell;   // inner size of a cell, between its lines
  int columns;  // the digits fill the first three columns...
  int rows;     // ...of the row `digit_row`
  int digit_row;
  QPoint grid;  // top left corner of the grid's outer lines
  QColor grid_line;
  QPointF pen_end;  // the pen runs from here down to the lower right corner of the last digit;
  qreal pen_width;  // a width of 0 draws the small pixel pen instead
};

// Smaller sizes get fewer cells and a smaller pen; at 16 pixels darker lines keep the digits
// apart.
const std::array<Layout, 3>& Layouts() {
  static const std::array<Layout, 3> layouts = {{
      {16, SmallDigits, 1, {3, 5}, 3, 2, 1, {0, 2}, QColor(192, 96, 224), {}, 0.0},
      {32, TallDigits, 1, {6, 9}, 4, 3, 1, {1, 1}, QColor(224, 192, 255), {30.0, 3.0}, 5.0},
      {48, SmallDigits, 2, {8, 12}, 4, 3, 1, {1, 5}, QColor(224, 192, 255), {45.5, 4.5}, 8.0},
  }};
  return layouts;
}

QSize GlyphSize(const Layout& layout) {
  const auto& rows = layout.digits()[0];
  return QSize(static_cast<int>(qstrlen(rows[0])), static_cast<int>(rows.size())) * layout.dot;
}

void DrawDigit(QPainter& painter, const Layout& layout, int digit, QPoint top_left) {
  const auto& rows = layout.digits()[digit];
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    for (int column = 0; rows[row][column] != '\0'; ++column) {
      if (rows[row][column] == '#')
        painter.fillRect(top_left.x() + column * layout.dot, top_left.y() + row * layout.dot,
                         layout.dot, layout.dot, kDigit);
    }
  }
}

// Draws the grid and the digits in one of its rows; returns the rectangle of the last digit,
// where the pen writes.
QRect DrawGridAndDigits(QPainter& painter, const Layout& layout) {
  const int pitch_x = layout.cell.width() + 1;
  const int pitch_y = layout.cell.height() + 1;
  const QPoint origin = layout.grid;
  for (int row = 0; row <= layout.rows; ++row)
    painter.fillRect(origin.x(), origin.y() + row * pitch_y, layout.columns * pitch_x + 1, 1,
                     layout.grid_line);
  for (int column = 0; column <= layout.columns; ++column)
    painter.fillRect(origin.x() + column * pitch_x, origin.y(), 1, layout.rows * pitch_y + 1,
                     layout.grid_line);

  const QSize glyph = GlyphSize(layout);
  const QPoint margin((layout.cell.width() - glyph.width()) / 2,
                      (layout.cell.height() - glyph.height()) / 2);
  QRect last;
  for (int digit = 0; digit < 3; ++digit) {
    const QPoint corner =
        origin + QPoint(digit * pitch_x, layout.digit_row * pitch_y) + QPoint(1, 1) + margin;
    DrawDigit(painter, layout, digit, corner);
    last = QRect(corner, glyph);
  }
  return last;
}

QPolygonF Quad(QPointF from, QPointF to, QPointF normal, qreal from_half, qreal to_half) {
  return QPolygonF({from + normal * from_half, to + normal * to_half, to - normal * to_half,
                    from - normal * from_half});
}

// A pencil from `end` down to `tip`: end cap, yellow body, bare wood, lead.
void DrawPen(QPainter& painter, QPointF tip, QPointF end, qreal width) {
  const QPointF along = end - tip;
  const QPointF unit = along / qSqrt(QPointF::dotProduct(along, along));
  const QPointF normal(-unit.y(), unit.x());
  const qreal half = width / 2;
  const QPointF cone_base = tip + unit * (width * 1.2);
  const QPointF lead_base = tip + unit * (width * 0.45);
  const QPointF cap_base = end - unit * (width * 0.8);

  painter.setPen(
      QPen(kOutline, qMax<qreal>(1.0, width / 6), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(kPenBody);
  painter.drawPolygon(Quad(cone_base, cap_base, normal, half, half));
  painter.setBrush(kPenEnd);
  painter.drawPolygon(Quad(cap_base, end, normal, half, half));
  painter.setBrush(kPenWood);
  painter.drawPolygon(Quad(tip, cone_base, normal, 0, half));
  painter.setBrush(kOutline);
  painter.drawPolygon(Quad(tip, lead_base, normal, 0, half * 0.375));
}

// At 16 pixels the pen is drawn pixel by pixel, upright beside the last digit.
void DrawSmallPen(QPainter& painter, QPoint tip) {
  static const std::array<const char*, 13> rows = {
      "KKKK", "KRRK", "KRRK", "KKKK", "KYYK", "KYYK", "KYYK",
      "KYYK", "KYYK", "KWWK", "KWWK", ".KK.", ".K..",
  };
  const QPoint top_left = tip - QPoint(1, static_cast<int>(rows.size()) - 1);
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; rows[y][x] != '\0'; ++x) {
      const char c = rows[y][x];
      if (c == '.')
        continue;
      const QColor color = c == 'K'   ? kOutline
                           : c == 'R' ? kPenEnd
                           : c == 'Y' ? kPenBody
                                      : kPenWood;
      painter.fillRect(top_left.x() + x, top_left.y() + y, 1, 1, color);
    }
  }
}

// The emblem of `layout` drawn into a square of `side` pixels: larger sides draw the same
// picture scaled, with whole-pixel shapes and a smooth pen, for large icons and dense screens.
QImage EmblemImage(const Layout& layout, int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(kGroundEdge);
  QPainter painter(&image);
  painter.scale(qreal(side) / layout.size, qreal(side) / layout.size);
  painter.fillRect(1, 1, layout.size - 2, layout.size - 2, kGround);
  const QRect last_digit = DrawGridAndDigits(painter, layout);

  if (layout.pen_width == 0) {
    DrawSmallPen(painter, last_digit.bottomRight() + QPoint(2, 0));
    return image;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF tip(last_digit.right() + 1.0, last_digit.bottom() + 1.0);
  DrawPen(painter, tip, layout.pen_end, layout.pen_width);
  return image;
}

// Sides drawn from the largest layout: twice the small ones for dense screens, and the sizes
// of large icons.
constexpr std::array<int, 4> kScaledSides = {64, 96, 128, 256};

}  // namespace

QIcon ProgramEmblem() {
  QIcon icon;
  for (const Layout& layout : Layouts())
    icon.addPixmap(QPixmap::fromImage(EmblemImage(layout, layout.size)));
  for (int side : kScaledSides)
    icon.addPixmap(QPixmap::fromImage(EmblemImage(Layouts().back(), side)));
  return icon;
}

}  // namespace kletko
