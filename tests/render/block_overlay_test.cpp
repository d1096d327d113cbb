// What is drawn over the field for blocks: the selection's dashed outline and a floating block.
#include <gtest/gtest.h>

#include <functional>

#include "color_table.h"
#include "field_painting.h"
#include "floating_block_painting.h"
#include "picture.h"
#include "selection_outline.h"
#include "symbol_builder.h"

namespace kletko {
namespace {

// Colours without their alpha byte, as PixelAt reads them.
constexpr QRgb Rgb(int index) {
  return kColorTable[index] & 0xFFFFFFu;
}
constexpr QRgb kWhite = Rgb(15);
constexpr QRgb kBlack = Rgb(0);
constexpr QRgb kYellow = Rgb(14);

QRgb PixelAt(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xFFFFFFu;
}

// A 6 x 5 matrix in a view of 8 x 6 cells from column and row 1, so the view reaches beyond
// the matrix on the right and below.
struct Scene {
  Scene(int pixels_per_cell_x = 8, int pixels_per_cell_y = 8)
      : field(QSize(8 * pixels_per_cell_x, 6 * pixels_per_cell_y), 1, kTestBackground) {
    MatrixGeometry& geometry = document.Geometry();
    geometry.SetWidth(6);
    geometry.SetHeight(5);
    geometry.SetViewWidth(8);
    geometry.SetViewHeight(6);
    document.SetShapes(1, MakeSymbol({Element(kFilledBox, 12, 0, 0, 255, 255)}));
    document.SetShapes(2, MakeSymbol({Element(kFilledBox, 10, 64, 64, 191, 191),
                                      Element(kLine, 15, 0, 255, 255, 0)}));
  }

  QImage Painted() {
    PaintField(document, field);
    return field.Image().copy();
  }

  Document document;
  DrawingSurface field;
};

// The pixel columns or rows [from, to] of one cell's edges, at 8 pixels a cell.
int Edge(int view_cell) {
  return 8 * view_cell;
}

TEST(SelectionOutline, DashesWhiteAndBlackOnTheOutlineAndJustInsideIt) {
  Scene scene;
  scene.document.Geometry().SetFirstColumn(2);
  const QImage plain = scene.Painted();
  // Columns 3..4 and rows 2..4: view cells 1..2 across and 1..3 down.
  PaintSelectionOutline(scene.field, scene.document.Geometry(), CellRect{3, 2, 2, 3});
  const QImage& image = scene.field.Image();

  const int left = Edge(1), right = Edge(3), top = Edge(1), bottom = Edge(4);
  int white_outer = 0, white_inner = 0, black = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool outer_ring = (x >= left && x <= right && (y == top || y == bottom)) ||
                              (y >= top && y <= bottom && (x == left || x == right));
      const bool inner_ring = (x > left && x < right && (y == top + 1 || y == bottom - 1)) ||
                              (y > top && y < bottom && (x == left + 1 || x == right - 1));
      const QRgb pixel = PixelAt(image, x, y);
      if (!outer_ring && !inner_ring) {
        ASSERT_EQ(pixel, PixelAt(plain, x, y)) << x << ", " << y;
        continue;
      }
      ASSERT_TRUE(pixel == kWhite || pixel == kBlack) << x << ", " << y;
      white_outer += outer_ring && pixel == kWhite;
      white_inner += inner_ring && pixel == kWhite;
      black += pixel == kBlack;
    }
  }
  // The white dashes lie on the blue outline and on the black inside of the cells alike.
  EXPECT_GT(white_outer, 20);
  EXPECT_GT(white_inner, 20);
  EXPECT_GT(black, 20);
  // No dash is longer than 4 pixels along the top edge.
  for (int x = left; x + 4 <= right; ++x) {
    bool changes = false;
    for (int i = 1; i <= 4; ++i)
      changes = changes || PixelAt(image, x + i, top) != PixelAt(image, x, top);
    EXPECT_TRUE(changes) << "a dash from " << x;
  }
}

TEST(SelectionOutline, DrawsOnlyTheEdgesInsideTheView) {
  Scene scene;
  scene.document.Geometry().SetFirstColumn(3);
  scene.document.Geometry().SetFirstRow(2);
  const QImage plain = scene.Painted();
  // Columns 1..4 and rows 4..9: the left edge lies left of the view, the bottom one below it.
  PaintSelectionOutline(scene.field, scene.document.Geometry(), CellRect{1, 4, 4, 6});
  const QImage& image = scene.field.Image();
  const int right = Edge(2), top = Edge(2);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool outer_ring = (y == top && x <= right) || (x == right && y >= top);
      const bool inner_ring = (y == top + 1 && x <= right - 1) || (x == right - 1 && y >= top + 1);
      const QRgb pixel = PixelAt(image, x, y);
      if (outer_ring || inner_ring)
        ASSERT_TRUE(pixel == kWhite || pixel == kBlack) << x << ", " << y;
      else
        ASSERT_EQ(pixel, PixelAt(plain, x, y)) << x << ", " << y;
    }
  }
}

// Half of each channel of both pixels.
QRgb Mixed(QRgb a, QRgb b) {
  return (((a & 0xFEFEFE) >> 1) + ((b & 0xFEFEFE) >> 1)) & 0xFFFFFF;
}

// The block written into a copy of the scene's cells and painted: what the block's cells look
// like on the field.
QImage PaintedWithBlockWritten(Scene& scene, const CellBlock& block, CellPosition at) {
  const QByteArray saved(reinterpret_cast<const char*>(scene.document.Cells().Row(1, 1)),
                         kMaxColumns * 10);
  for (int y = 0; y < block.Height(); ++y) {
    for (int x = 0; x < block.Width(); ++x) {
      if (at.column + x >= 1 && at.row + y >= 1)
        scene.document.SetCell(at.column + x, at.row + y, 1, block.At(x, y, 0));
    }
  }
  const QImage written = scene.Painted();
  for (int row = 1; row <= 10; ++row) {
    scene.document.SetRow(
        row, 1, reinterpret_cast<const uint8_t*>(saved.constData()) + (row - 1) * kMaxColumns,
        kMaxColumns);
  }
  return written;
}

TEST(FloatingBlock, MixesItsCellsHalfAndHalfWithTheFieldInsideTheMatrixAndOutlinesIt) {
  struct Case {
    const char* name;
    CellPosition at;
  };
  const Case cases[] = {
      {"inside the matrix", {2, 2}},
      {"over the matrix's right and bottom edges", {5, 4}},
      {"over the matrix's left and top edges", {0, -1}},
  };
  CellBlock block(3, 3, 1);
  for (int i = 0; i < 9; ++i)
    block.Set(i % 3, i / 3, 0, static_cast<uint8_t>(i % 3));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.document.SetCell(3, 2, 1, 2);
    scene.document.SetCell(6, 5, 1, 1);
    const QImage written = PaintedWithBlockWritten(scene, block, c.at);
    const QImage plain = scene.Painted();
    FloatingBlockPainter painter;
    painter.Paint(scene.field, scene.document.Geometry(), block, c.at, scene.document.Symbols());
    const QImage& image = scene.field.Image();

    // The block's outline in pixels (an edge on the view's far edge lies on its last pixel),
    // and the pixels of its cells inside the matrix.
    const int left = Edge(c.at.column - 1), right = std::min(Edge(c.at.column + 2), 63);
    const int top = Edge(c.at.row - 1), bottom = std::min(Edge(c.at.row + 2), 47);
    const int matrix_right = Edge(6), matrix_bottom = Edge(5);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = PixelAt(image, x, y);
        const bool outline = ((y == top || y == bottom) && x >= left && x <= right) ||
                             ((x == left || x == right) && y >= top && y <= bottom);
        const bool in_block = x > left && x < right && y > top && y < bottom;
        const bool in_matrix = x < matrix_right && y < matrix_bottom;
        if (outline)
          ASSERT_EQ(pixel, kYellow) << x << ", " << y;
        else if (in_block && in_matrix && x % 8 != 0 && y % 8 != 0)
          ASSERT_EQ(pixel, Mixed(PixelAt(plain, x, y), PixelAt(written, x, y))) << x << ", " << y;
        else
          ASSERT_EQ(pixel, PixelAt(plain, x, y)) << x << ", " << y;
      }
    }
  }
}

TEST(FloatingBlock, FollowsAChangedSymbolAndANewCellSize) {
  Scene scene;
  // A box in the cell's bottom-right quarter: where it lands depends on the cell's size.
  scene.document.SetShapes(1, MakeSymbol({Element(kFilledBox, 12, 128, 128, 255, 255)}));
  CellBlock block(1, 1, 1);
  block.Set(0, 0, 0, 1);
  FloatingBlockPainter painter;
  const auto paint = [&] {
    scene.Painted();
    painter.Paint(scene.field, scene.document.Geometry(), block, {1, 1}, scene.document.Symbols());
    return scene.field.Image();
  };
  EXPECT_EQ(PixelAt(paint(), 6, 6), Mixed(kBlack, Rgb(12)));
  scene.document.SetShapes(1, MakeSymbol({Element(kFilledBox, 10, 128, 128, 255, 255)}));
  EXPECT_EQ(PixelAt(paint(), 6, 6), Mixed(kBlack, Rgb(10)));
  // Cells of 4 x 4 pixels.
  scene.field.Resize(QSize(32, 24), 1);
  const QImage small = paint();
  EXPECT_EQ(PixelAt(small, 3, 3), Mixed(kBlack, Rgb(10)));
  EXPECT_EQ(PixelAt(small, 1, 1), kBlack);
}

}  // namespace
}  // namespace kletko
