/*
 * Checks PaintField, which clears the surface, scales it to the view's columns and rows, and
 * draws, for each visible cell of the current layer that lies inside the matrix, its code's shape
 * and an outline in colour 1 on the pixels shared with its neighbours. Each test sets the matrix
 * and view through SetGeometry, paints onto a FieldSurface or a surface of its own, and compares
 * Picture rows or single colour indices. Pixels beyond the matrix, or under a view of no cells,
 * keep the background.
 */
#include "field_painting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "color_table.h"
#include "picture.h"
#include "symbol_builder.h"

namespace kletko {
namespace {

using Rows = std::vector<std::string>;

// The four fields without defaults take the first four values of a braced initializer, and the
// view size and layer fields can follow them in order.
struct View {
  int width, height;  // of the matrix
  int first_column, first_row;
  int view_width = 4, view_height = 3;
  // With one layer the current layer is 1, so layers are counted from 1 here.
  int layer_count = 1, current_layer = 1;
};

void SetGeometry(Document& document, const View& view) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(view.width);
  geometry.SetHeight(view.height);
  geometry.SetLayerCount(view.layer_count);
  geometry.SetViewWidth(view.view_width);
  geometry.SetViewHeight(view.view_height);
  geometry.SetFirstColumn(view.first_column);
  geometry.SetFirstRow(view.first_row);
  geometry.SetCurrentLayer(view.current_layer);
}

// 12 x 9 pixels: with the usual 4 x 3 view every cell is 3 pixels square, its outline on the
// pixels it shares with its neighbours.
DrawingSurface FieldSurface() {
  // Cells are 3 pixels across, and the far edge falls on the last pixel, so the last cell has only
  // 2 inner pixels ("...101").
  return DrawingSurface(QSize(12, 9), 1, kTestBackground);
}

TEST(PaintField, NewDocumentShowsBlackCellsOutlinedInBlueOnlyInsideTheMatrix) {
  struct Case {
    const char* name;
    View view;
    Rows picture;
  };
  // Pixels that belong to no cell of the matrix stay '.', for example the two right columns when a
  // 3 x 2 matrix is shown in a 4 x 3 view.
  const Case cases[] = {
      {"matrix fills the view",
       {10, 10, 1, 1},
       {"111111111111", "100100100101", "100100100101", "111111111111", "100100100101",
        "100100100101", "111111111111", "100100100101", "111111111111"}},
      {"view wider and taller than the matrix",
       {3, 2, 1, 1},
       {"1111111111..", "1001001001..", "1001001001..", "1111111111..", "1001001001..",
        "1001001001..", "1111111111..", "............", "............"}},
      {"first column on the last column",
       {5, 10, 5, 1},
       {"1111........", "1001........", "1001........", "1111........", "1001........",
        "1001........", "1111........", "1001........", "1111........"}},
      {"first row on the last row",
       {10, 4, 1, 4},
       {"111111111111", "100100100101", "100100100101", "111111111111", "............",
        "............", "............", "............", "............"}},
      {"empty matrix", {0, 0, 1, 1}, Rows(9, "............")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document document;
    SetGeometry(document, c.view);
    DrawingSurface field = FieldSurface();
    PaintField(document, field);
    EXPECT_EQ(Picture(field.Image()), c.picture);
  }
}

TEST(PaintField, RedrawClearsFirstAndTakesTheViewSizeAnew) {
  Document document;
  SetGeometry(document, {10, 10, 1, 1});
  DrawingSurface field = FieldSurface();
  PaintField(document, field);
  // Two columns and one row now: cells of 6 x 9 pixels, the old grid gone.
  document.Geometry().SetViewWidth(2);
  document.Geometry().SetViewHeight(1);
  document.Geometry().SetWidth(1);
  PaintField(document, field);
  EXPECT_EQ(Picture(field.Image()),
            (Rows{"1111111.....", "1000001.....", "1000001.....", "1000001.....", "1000001.....",
                  "1000001.....", "1000001.....", "1000001.....", "1111111....."}));
}

TEST(PaintField, ViewOfNoCellsLeavesOnlyTheBackground) {
  const int sizes[][2] = {{0, 3}, {4, 0}, {0, 0}, {-2, 3}};
  for (const auto& [view_width, view_height] : sizes) {
    SCOPED_TRACE(testing::Message() << view_width << " x " << view_height);
    Document document;
    SetGeometry(document, {10, 10, 1, 1, view_width, view_height});
    DrawingSurface field = FieldSurface();
    field.SetUserScale(1, 1);
    // The colour-15 fill covers the whole surface before painting, and its removal shows that
    // PaintField clears even when it draws no cells.
    field.FillBox(0, 0, 1, 1, kColorTable[15]);
    PaintField(document, field);
    EXPECT_EQ(Picture(field.Image()), Rows(9, "............"));
  }
}

TEST(PaintField, ShowsTheCellsOfTheCurrentLayerFromTheFirstVisibleCell) {
  Document document;
  // The matrix is 10 x 10, shown from column 3, row 2 in a 4 x 3 view of 2 layers, with layer 2
  // current.
  SetGeometry(document, {10, 10, 3, 2, 4, 3, 2, 2});
  document.SetShapes(5, MakeSymbol({Element(kFilledBox, 12, 0, 0, 255, 255)}));
  document.SetShapes(6, MakeSymbol({Element(kFilledBox, 10, 0, 0, 255, 255)}));
  // The arguments are column, row, layer and code, as the comments on these lines bear out.
  document.SetCell(4, 3, 2, 5);  // view cell (1, 1) of layer 2
  document.SetCell(4, 3, 1, 6);  // the same cell of layer 1: hidden
  document.SetCell(3, 2, 1, 6);  // view cell (0, 0) of layer 1: hidden
  DrawingSurface field = FieldSurface();
  PaintField(document, field);
  EXPECT_EQ(Picture(field.Image()),
            (Rows{"111111111111", "100100100101", "100100100101", "111111111111", "1001cc100101",
                  "1001cc100101", "111111111111", "100100100101", "111111111111"}));
}

TEST(PaintField, EmptyElementsAreSkippedSoEveryShapeShows) {
  Document document;
  SetGeometry(document, {1, 1, 1, 1, 1, 1});
  // The empty element between the two boxes does not end the symbol: the colour-10 box after it
  // still draws.
  document.SetShapes(0,
                     MakeSymbol({Element(kFilledBox, 12, 0, 0, 127, 127), Element(kNone, 0, 0, 0),
                                 Element(kFilledBox, 10, 128, 128, 255, 255)}));
  DrawingSurface field(QSize(16, 16), 1, kTestBackground);
  PaintField(document, field);
  const QImage& image = field.Image();
  EXPECT_EQ(ColorIndexAt(image, 4, 4), 12);
  EXPECT_EQ(ColorIndexAt(image, 7, 7), 12);
  EXPECT_EQ(ColorIndexAt(image, 8, 8), 10);
  EXPECT_EQ(ColorIndexAt(image, 14, 14), 10);
  // (11, 4) lies under neither box and holds index 0. (15, 15) is on the far edge, where the
  // outline (index 1) lies.
  EXPECT_EQ(ColorIndexAt(image, 11, 4), 0);
  EXPECT_EQ(ColorIndexAt(image, 15, 15), 1);
}

TEST(PaintField, ShapesLandAtTheirCoordinateOver256OfACell) {
  // Cells of 128 pixels: coordinate 255 lands on pixel 127.5 of its cell, inside the outline.
  Document document;
  // The matrix and the view are both 2 x 2, so each cell is 128 pixels square and every cell shows
  // code 0's shape.
  SetGeometry(document, {2, 2, 1, 1, 2, 2});
  document.SetShapes(0, MakeSymbol({Element(kPoint, 12, 255, 255), Element(kPoint, 14, 128, 64)}));
  DrawingSurface field(QSize(256, 256), 1, kTestBackground);
  PaintField(document, field);
  const QImage& image = field.Image();
  EXPECT_EQ(ColorIndexAt(image, 127, 127), 12);
  EXPECT_EQ(ColorIndexAt(image, 128, 128), 1);
  EXPECT_EQ(ColorIndexAt(image, 64, 32), 14);
  // The same point shows in cell (1, 1), shifted by one cell width and height.
  EXPECT_EQ(ColorIndexAt(image, 128 + 64, 128 + 32), 14);
}

}  // namespace
}  // namespace kletko
