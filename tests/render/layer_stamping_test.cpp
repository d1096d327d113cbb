// Whole-layer pictures made by copying each code's cell: pixel for pixel the field's drawing of
// the layer, whole or in part, whatever a cell's drawing reaches.
#include "layer_stamping.h"

#include <gtest/gtest.h>

#include <random>

#include "color_table.h"
#include "field_painting.h"
#include "picture.h"
#include "symbol_builder.h"

namespace kletko {
namespace {

// Coordinates on and next to the edges and the middle of the square, where rounding to pixels
// would go wrong first, and any others.
uint8_t Coordinate(std::mt19937& random) {
  static constexpr uint8_t kEdges[] = {0, 1, 127, 128, 254, 255};
  const unsigned pick = random() % 10;
  return pick < std::size(kEdges) ? kEdges[pick] : static_cast<uint8_t>(random());
}

// Every kind (empty ones and those above 4 included) and colours above 15.
Symbol RandomSymbol(std::mt19937& random) {
  Symbol symbol{};
  for (SymbolElement& element : symbol) {
    element =
        Element(static_cast<uint8_t>(random() % 7), static_cast<uint8_t>(random() % 32),
                Coordinate(random), Coordinate(random), Coordinate(random), Coordinate(random));
  }
  return symbol;
}

// The document becomes width x height cells in one layer, codes 0..codes-1 at random, each of
// those codes with a random symbol.
void MakeRandom(Document& document, int width, int height, int codes, unsigned seed) {
  std::mt19937 random(seed);
  for (int code = 0; code < codes; ++code)
    document.SetShapes(code, RandomSymbol(random));
  document.Geometry().SetWidth(width);
  document.Geometry().SetHeight(height);
  document.Geometry().SetLayerCount(1);
  for (int row = 1; row <= height; ++row) {
    for (int column = 1; column <= width; ++column)
      document.SetCell(column, row, 1, static_cast<uint8_t>(random() % codes));
  }
}

// The field's own loop over every cell, on a view of the whole layer.
QImage LoopPicture(const MatrixCells& cells, QSize layer, int cell, const CellDrawing& drawing) {
  DrawingSurface surface(layer * cell, 1, kCellBackColor);
  surface.SetUserScale(layer.width(), layer.height());
  for (int column = 1; column <= layer.width(); ++column) {
    for (int row = 1; row <= layer.height(); ++row)
      drawing(surface, cells.At(column, row, 1), column - 1, row - 1);
  }
  return surface.Image();
}

QImage FieldPicture(Document& document, int cell) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetViewWidth(geometry.Width());
  geometry.SetViewHeight(geometry.Height());
  DrawingSurface field(QSize(geometry.Width(), geometry.Height()) * cell, 1, kTestBackground);
  PaintField(document, field);
  return field.Image();
}

QImage Target(QSize size, QImage::Format format) {
  QImage target(size, format);
  if (format == QImage::Format_Indexed8) {
    target.setColorTable(QList<QRgb>(std::begin(kColorTable), std::end(kColorTable)));
    target.fill(9);
  } else {
    target.fill(kTestBackground);
  }
  return target;
}

QImage Stamped(LayerStamper& stamper, const MatrixCells& cells, QSize layer,
               QImage::Format format) {
  QImage picture = Target(layer * stamper.CellPixels(), format);
  EXPECT_TRUE(stamper.Draw(cells, 1, layer, {1, 1, layer.width(), layer.height()}, picture, {}));
  return picture.convertToFormat(QImage::Format_RGB32);
}

// Draws `rect` into a larger target at an offset: it must equal that part of the whole picture
// and leave the rest of the target alone.
void ExpectPartOf(LayerStamper& stamper, const MatrixCells& cells, QSize layer,
                  const CellRect& rect, const QImage& whole) {
  const int c = stamper.CellPixels();
  const QPoint at(3, 2);
  QImage target = Target(QSize(rect.width, rect.height) * c + QSize(5, 4), QImage::Format_RGB32);
  ASSERT_TRUE(stamper.Draw(cells, 1, layer, rect, target, at));
  QImage expected = Target(target.size(), QImage::Format_RGB32);
  for (int y = 0; y < rect.height * c; ++y) {
    for (int x = 0; x < rect.width * c; ++x) {
      expected.setPixel(at.x() + x, at.y() + y,
                        whole.pixel((rect.left - 1) * c + x, (rect.top - 1) * c + y));
    }
  }
  EXPECT_EQ(target, expected) << "cells " << rect.left << "," << rect.top << " " << rect.width
                              << "x" << rect.height;
}

// Parts at the corners, along the edges, inside, one cell, a whole row and column.
std::vector<CellRect> Parts(QSize layer) {
  const int w = layer.width();
  const int h = layer.height();
  return {{1, 1, 2, 2},         {w - 1, h - 1, 2, 2}, {w, 1, 1, h},     {1, h, w, 1},
          {2, 2, w - 2, h - 2}, {3, 2, 1, 1},         {w - 2, 1, 3, 3}, {1, h - 2, 2, 3}};
}

TEST(LayerStamper, EqualsTheFieldForRandomSymbolsAtEveryCellSize) {
  for (const int cell : {1, 2, 3, 4, 5, 7, 8, 16, 33}) {
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Indexed8}) {
      SCOPED_TRACE(::testing::Message() << cell << " px, format " << format);
      Document document;
      MakeRandom(document, 9, 7, 6, 100 + cell);
      const QSize layer(9, 7);
      LayerStamper stamper(FieldCellDrawing(document.Symbols()), cell, format);
      const QImage field = FieldPicture(document, cell);
      EXPECT_EQ(Stamped(stamper, document.Cells(), layer, format), field);
      if (format == QImage::Format_RGB32) {
        for (const CellRect& part : Parts(layer))
          ExpectPartOf(stamper, document.Cells(), layer, part, field);
      }
    }
  }
}

// Layers of one cell, one column and one row: every cell lies on a far edge.
TEST(LayerStamper, EqualsTheFieldOnThinLayers) {
  for (const QSize layer : {QSize(1, 1), QSize(1, 6), QSize(6, 1)}) {
    Document document;
    MakeRandom(document, layer.width(), layer.height(), 4, 7);
    LayerStamper stamper(FieldCellDrawing(document.Symbols()), 6, QImage::Format_RGB32);
    EXPECT_EQ(Stamped(stamper, document.Cells(), layer, QImage::Format_RGB32),
              FieldPicture(document, 6))
        << layer.width() << "x" << layer.height();
  }
}

// Symbols that touch every edge and corner of their square.
TEST(LayerStamper, SymbolsReachingTheEdgesOfTheirSquareStayEqual) {
  Document document;
  document.SetShapes(1, MakeSymbol({Element(kFilledBox, 12, 0, 0, 255, 255)}));
  document.SetShapes(
      2, MakeSymbol({Element(kLine, 14, 0, 255, 255, 0), Element(kLine, 10, 255, 0, 255, 255),
                     Element(kPoint, 15, 255, 255)}));
  document.SetShapes(3, MakeSymbol({Element(kBox, 11, 0, 0, 255, 255),
                                    Element(kFilledBox, 13, 254, 254, 255, 255)}));
  document.Geometry().SetWidth(5);
  document.Geometry().SetHeight(4);
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 5; ++column)
      document.SetCell(column, row, 1, static_cast<uint8_t>((column + row) % 4));
  }
  for (const int cell : {1, 2, 3, 4, 8, 64}) {
    LayerStamper stamper(FieldCellDrawing(document.Symbols()), cell, QImage::Format_Indexed8);
    EXPECT_EQ(Stamped(stamper, document.Cells(), QSize(5, 4), QImage::Format_Indexed8),
              FieldPicture(document, cell))
        << cell << " px";
  }
}

// Cell drawings that reach over their neighbours' squares (the field's never do at whole pixels
// a cell): what they leave there is put back in the field's order. Like a symbol's, their
// coordinates are whole 256ths of a cell, so a cell lands on the same pixels wherever it stands.
void FillSquare(DrawingSurface& surface, double left, double top, uint8_t code) {
  surface.FillBox(left, top, left + 1, top + 1, ColorTable(code));
}

void ReachAround(DrawingSurface& surface, uint8_t code, double left, double top) {
  const int k = code % 4;
  FillSquare(surface, left, top, code);
  surface.DrawLine(left - 0.5, top + 0.25 + k / 8.0, left + 1.625, top + 0.75, ColorTable(k + 2));
  surface.DrawBox(left + 0.625, top - 0.375, left + 1.25, top + 0.1875, ColorTable(k + 5));
  surface.DrawPoint(left - 0.25, top + 1.375, ColorTable(k + 9));
  surface.FillBox(left + 0.1875, top + 0.875, left + 0.5, top + 1.3125, ColorTable(k + 11));
}

void ReachTwoCells(DrawingSurface& surface, uint8_t code, double left, double top) {
  FillSquare(surface, left, top, code);
  surface.DrawLine(left - 1.75, top + 0.5, left + 0.5, top - 1.25, ColorTable(code % 4 + 3));
}

void OnlyAPoint(DrawingSurface& surface, uint8_t code, double left, double top) {
  surface.DrawPoint(left + 0.5, top + 0.5, ColorTable(code % 4 + 1));
}

void RightToTheFarEdge(DrawingSurface& surface, uint8_t code, double left, double top) {
  FillSquare(surface, left, top, code);
  surface.DrawLine(left - 0.625, top - 0.3125, left + 1, top + 1, ColorTable(code % 4 + 4));
}

TEST(LayerStamper, DrawingsReachingOverNeighboursEqualTheFieldsLoop) {
  const struct {
    const char* name;
    void (*draw)(DrawingSurface&, uint8_t, double, double);
  } drawings[] = {{"reaching around", ReachAround},
                  {"reaching two cells", ReachTwoCells},
                  {"leaving its square", OnlyAPoint},
                  {"ending on the far edge", RightToTheFarEdge}};
  const QSize layer(8, 6);
  for (const auto& d : drawings) {
    for (const int cell : {2, 5, 8, 12}) {
      SCOPED_TRACE(::testing::Message() << d.name << ", " << cell << " px");
      Document document;
      MakeRandom(document, layer.width(), layer.height(), 4, 3 + cell);
      LayerStamper stamper(d.draw, cell, QImage::Format_RGB32);
      const QImage loop = LoopPicture(document.Cells(), layer, cell, d.draw);
      ASSERT_EQ(Stamped(stamper, document.Cells(), layer, QImage::Format_RGB32), loop);
      for (const CellRect& part : Parts(layer))
        ExpectPartOf(stamper, document.Cells(), layer, part, loop);
    }
  }
}

// The tile of a tileset: the field's drawing of the code alone in its view, with background to
// its right and below, cut to the cell's square.
TEST(LayerStamper, LoneCellIsTheFieldsCellWithBackgroundAround) {
  Document symbols;
  MakeRandom(symbols, 1, 1, 5, 11);
  for (const int cell : {2, 5, 16}) {
    LayerStamper stamper(FieldCellDrawing(symbols.Symbols()), cell, QImage::Format_Indexed8);
    for (int code = 0; code < 5; ++code) {
      Document lone;
      lone.SetShapes(code, symbols.Symbols().Shapes(code));
      lone.Geometry().SetWidth(1);
      lone.Geometry().SetHeight(1);
      lone.SetCell(1, 1, 1, static_cast<uint8_t>(code));
      lone.Geometry().SetViewWidth(2);
      lone.Geometry().SetViewHeight(2);
      DrawingSurface field(QSize(2 * cell, 2 * cell), 1, kTestBackground);
      PaintField(lone, field);
      QImage tile = Target(QSize(cell + 2, cell + 1), QImage::Format_Indexed8);
      ASSERT_TRUE(stamper.DrawLoneCell(static_cast<uint8_t>(code), tile, QPoint(2, 1)));
      EXPECT_EQ(tile.copy(2, 1, cell, cell).convertToFormat(QImage::Format_RGB32),
                field.Image().copy(0, 0, cell, cell))
          << "code " << code << ", " << cell << " px";
    }
  }
}

// A refused drawing leaves the target as it was.
TEST(LayerStamper, RefusesWhatItCannotDrawAndDrawsNothing) {
  Document document;
  MakeRandom(document, 4, 3, 3, 5);
  const QSize layer(4, 3);
  LayerStamper field(FieldCellDrawing(document.Symbols()), 4, QImage::Format_RGB32);
  LayerStamper foreign(
      [](DrawingSurface& surface, uint8_t, double left, double top) {
        surface.FillBox(left, top, left + 1, top + 1, qRgb(1, 200, 3));
      },
      4, QImage::Format_Indexed8);
  const struct {
    const char* name;
    LayerStamper& stamper;
    int layer;
    CellRect rect;
    QImage target;
    QPoint at;
  } cases[] = {
      {"beyond the last column",
       field,
       1,
       {2, 1, 4, 1},
       Target({64, 64}, QImage::Format_RGB32),
       {}},
      {"above the first row", field, 1, {1, 0, 1, 2}, Target({64, 64}, QImage::Format_RGB32), {}},
      {"layer 0", field, 0, {1, 1, 1, 1}, Target({64, 64}, QImage::Format_RGB32), {}},
      {"target too small", field, 1, {1, 1, 4, 3}, Target({16, 12}, QImage::Format_RGB32), {1, 0}},
      {"target left of its edge",
       field,
       1,
       {1, 1, 1, 1},
       Target({16, 12}, QImage::Format_RGB32),
       {-1, 0}},
      {"target of another format",
       field,
       1,
       {1, 1, 1, 1},
       Target({16, 12}, QImage::Format_Indexed8),
       {}},
      {"colour outside the table",
       foreign,
       1,
       {1, 1, 2, 2},
       Target({16, 12}, QImage::Format_Indexed8),
       {}},
  };
  for (const auto& c : cases) {
    QImage target = c.target;
    EXPECT_FALSE(c.stamper.Draw(document.Cells(), c.layer, layer, c.rect, target, c.at)) << c.name;
    EXPECT_EQ(target, c.target) << c.name;
  }
  QImage target = Target({64, 64}, QImage::Format_RGB32);
  EXPECT_TRUE(field.Draw(document.Cells(), 1, layer, {2, 2, 0, 3}, target, {}));
  EXPECT_EQ(target, Target({64, 64}, QImage::Format_RGB32));
}

// A new symbol shows once its code is drawn again.
TEST(LayerStamper, RedrawTakesTheNewSymbol) {
  Document document;
  MakeRandom(document, 3, 2, 2, 9);
  const QSize layer(3, 2);
  LayerStamper stamper(FieldCellDrawing(document.Symbols()), 5, QImage::Format_RGB32);
  EXPECT_EQ(Stamped(stamper, document.Cells(), layer, QImage::Format_RGB32),
            FieldPicture(document, 5));
  document.SetShapes(1, MakeSymbol({Element(kFilledBox, 12, 0, 0, 255, 255)}));
  stamper.Redraw(1);
  EXPECT_EQ(Stamped(stamper, document.Cells(), layer, QImage::Format_RGB32),
            FieldPicture(document, 5));
}

// Tiles of one pixel, each code its own colour: one pixel a cell.
TEST(StampCodes, CopiesEachCellsTileWhereItStands) {
  MatrixCells cells;
  const uint8_t codes[] = {3, 0, 7, 7, 250, 3};
  for (int i = 0; i < 6; ++i)
    cells.Set(2 + i % 3, 5 + i / 3, 2, codes[i]);
  CodeTiles tiles(1, QImage::Format_RGB32);
  ASSERT_TRUE(tiles.Fill(3, kColorTable[3]));
  ASSERT_TRUE(tiles.Fill(7, kColorTable[7]));
  ASSERT_TRUE(tiles.Fill(250, kColorTable[10]));
  QImage target = Target({5, 4}, QImage::Format_RGB32);
  ASSERT_TRUE(StampCodes(cells, 2, {2, 5, 3, 2}, tiles, target, {1, 2}));
  EXPECT_EQ(Picture(target), (std::vector<std::string>{".....", ".....", ".307.", ".7a3."}));
  EXPECT_FALSE(StampCodes(cells, 2, {2, 5, 3, 2}, tiles, target, {3, 2}));
  CodeTiles indexed(1, QImage::Format_Indexed8);
  EXPECT_FALSE(indexed.Fill(3, qRgb(1, 2, 3)));
}

}  // namespace
}  // namespace kletko
