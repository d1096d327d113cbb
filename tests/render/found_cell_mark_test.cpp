// The mark on a found cell: a band inside the cell's edges and a black line inside it, drawn over
// the painted field, nothing when the cell is out of view.
#include "found_cell_mark.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "color_table.h"
#include "field_painting.h"
#include "picture.h"
#include "symbol_builder.h"

namespace kletko {
namespace {

using Rows = std::vector<std::string>;

// A 3 x 2 view of cells 8 pixels square; code 0 is a white square.
struct MarkScene {
  MarkScene() : field(QSize(24, 16), 1, kTestBackground) {
    MatrixGeometry& geometry = document.Geometry();
    geometry.SetWidth(20);
    geometry.SetHeight(20);
    geometry.SetViewWidth(3);
    geometry.SetViewHeight(2);
    geometry.SetFirstColumn(5);
    geometry.SetFirstRow(7);
    document.SetShapes(0, MakeSymbol({Element(kFilledBox, 15, 0, 0, 255, 255)}));
    PaintField(document, field);
    plain = Picture(field.Image());
  }

  Rows Paint(int column, int row) {
    PaintField(document, field);
    PaintFoundCellMark(column, row, document.Geometry(), field);
    return Picture(field.Image());
  }

  Document document;
  DrawingSurface field;
  Rows plain;
};

TEST(FoundCellMark, FramesTheCellInsideItsEdges) {
  MarkScene scene;
  // Cell (6, 8) is view cell (1, 1): from its left and top grid lines to the next ones (the last
  // pixel row is the view's far edge), three pixels of the band, then the black line.
  const std::string grid(8, '1');
  const std::string cells = "1fffffff";
  const std::string right = "ffffff1";
  const Rows expected = {
      scene.plain[0],
      scene.plain[1],
      scene.plain[2],
      scene.plain[3],
      scene.plain[4],
      scene.plain[5],
      scene.plain[6],
      scene.plain[7],
      grid + "ddddddddd" + "1111111",
      cells + "ddddddddd" + right,
      cells + "ddddddddd" + right,
      cells + "ddd000ddd" + right,
      cells + "ddd000ddd" + right,
      cells + "ddddddddd" + right,
      cells + "ddddddddd" + right,
      grid + "ddddddddd" + "1111111",
  };
  EXPECT_EQ(scene.Paint(6, 8), expected);
}

TEST(FoundCellMark, NothingWhenTheCellIsOutOfView) {
  MarkScene scene;
  for (const auto& [column, row] : {std::pair{4, 7}, {8, 7}, {5, 6}, {5, 9}, {1, 1}})
    EXPECT_EQ(scene.Paint(column, row), scene.plain) << column << "," << row;
}

}  // namespace
}  // namespace kletko
