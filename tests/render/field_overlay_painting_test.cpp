// The rectangle's outline over the field: its bands on the cells' shared edges, its sides cut
// where the view cuts the rectangle, nothing when it lies outside the view.
#include "field_overlay_painting.h"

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

// A 4 x 3 view of cells 6 pixels square on 24 x 18 pixels; code 0 is a white square, so the
// outline's black inner line shows against it.
struct OverlayScene {
  OverlayScene() : field(QSize(24, 18), 1, kTestBackground) {
    MatrixGeometry& geometry = document.Geometry();
    geometry.SetWidth(20);
    geometry.SetHeight(20);
    geometry.SetViewWidth(4);
    geometry.SetViewHeight(3);
    document.SetShapes(0, MakeSymbol({Element(kFilledBox, 15, 0, 0, 255, 255)}));
  }

  Rows Paint(const FieldOverlay& overlay) {
    PaintField(document, field);
    PaintFieldOverlay(overlay, document.Geometry(), field);
    return Picture(field.Image());
  }

  Document document;
  DrawingSurface field;
};

const std::string kGrid(24, '1');
const std::string kCells = "1fffff1fffff1fffff1ffff1";

TEST(PaintFieldOverlay, DrawsTheRectanglesOutlineOnItsCellsEdges) {
  struct Case {
    const char* name;
    FieldOverlay overlay;
    int first_column, first_row;
    Rows picture;
  };
  const Rows plain = {kGrid,  kCells, kCells, kCells, kCells, kCells, kGrid,  kCells, kCells,
                      kCells, kCells, kCells, kGrid,  kCells, kCells, kCells, kCells, kGrid};
  const Case cases[] = {
      // Two bands of the bright colour from the grid line inwards, then the black line.
      {"columns 2 and 3, rows 1 and 2",
       {CellRect{2, 1, 2, 2}},
       1,
       1,
       {"111111eeeeeeeeeeeee11111", "1fffffeeeeeeeeeeeeeffff1", "1fffffee000000000eeffff1",
        "1fffffee0fff1fff0eeffff1", "1fffffee0fff1fff0eeffff1", "1fffffee0fff1fff0eeffff1",
        "111111ee011111110ee11111", "1fffffee0fff1fff0eeffff1", "1fffffee0fff1fff0eeffff1",
        "1fffffee0fff1fff0eeffff1", "1fffffee000000000eeffff1", "1fffffeeeeeeeeeeeeeffff1",
        "111111eeeeeeeeeeeee11111", kCells, kCells, kCells, kCells, kGrid}},
      // The view shows the rectangle's top left corner only: no right or bottom side.
      {"cut by the view's right and bottom edges",
       {CellRect{3, 2, 7, 8}},
       1,
       1,
       {kGrid, kCells, kCells, kCells, kCells, kCells, "111111111111eeeeeeeeeeee",
        "1fffff1fffffeeeeeeeeeeee", "1fffff1fffffee0000000000", "1fffff1fffffee0fff1ffff1",
        "1fffff1fffffee0fff1ffff1", "1fffff1fffffee0fff1ffff1", "111111111111ee0111111111",
        "1fffff1fffffee0fff1ffff1", "1fffff1fffffee0fff1ffff1", "1fffff1fffffee0fff1ffff1",
        "1fffff1fffffee0fff1ffff1", "111111111111ee0111111111"}},
      // The same cells seen from column 5, row 4: the rectangle is scrolled out of the view.
      {"scrolled out of the view", {CellRect{2, 1, 2, 2}}, 5, 4, plain},
      {"beyond the view's right edge", {CellRect{5, 1, 3, 3}}, 1, 1, plain},
      {"no rectangle", {}, 1, 1, plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OverlayScene scene;
    scene.document.Geometry().SetFirstColumn(c.first_column);
    scene.document.Geometry().SetFirstRow(c.first_row);
    EXPECT_EQ(scene.Paint(c.overlay), c.picture);
  }
  // The band is far from both colours it is drawn over: the black cells and the dark blue grid.
  for (const QRgb under : {kCellBackColor, kGridLineColor}) {
    const int distance = std::abs(qRed(kOutlineColor) - qRed(under)) +
                         std::abs(qGreen(kOutlineColor) - qGreen(under)) +
                         std::abs(qBlue(kOutlineColor) - qBlue(under));
    EXPECT_GE(distance, 380);
  }
}

}  // namespace
}  // namespace kletko
