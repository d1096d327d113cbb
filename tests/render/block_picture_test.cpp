// The picture form of a block: the field's drawing of its cells, 16 pixels a cell.
#include "block_picture.h"

#include <gtest/gtest.h>

#include "color_table.h"
#include "field_painting.h"
#include "picture.h"
#include "symbol_builder.h"

namespace kletko {
namespace {

// Symbols that reach every edge of their square, so a cell that spilled into its neighbour or
// lost its outline would show.
void SetSymbols(Document& document) {
  document.SetShapes(1, MakeSymbol({Element(kFilledBox, 12, 0, 0, 255, 255)}));
  document.SetShapes(
      2, MakeSymbol({Element(kLine, 14, 0, 255, 255, 0), Element(kPoint, 15, 128, 128)}));
  document.SetShapes(3, MakeSymbol({Element(kNone, 0, 0, 0), Element(kBox, 10, 0, 0, 255, 255)}));
}

CellBlock PatternBlock(int width, int height, int layers) {
  CellBlock block(width, height, layers);
  for (int layer = 0; layer < layers; ++layer) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        block.Set(x, y, layer, static_cast<uint8_t>((x + 2 * y + layer) % 5));
    }
  }
  return block;
}

// The field's own drawing of the block: its layers stacked into one layer of a document, the
// view showing all of it at 16 pixels a cell.
QImage FieldPictureOf(const CellBlock& block, const Document& symbols) {
  Document document;
  for (int code = 0; code < kCodeCount; ++code)
    document.SetShapes(code, symbols.Symbols().Shapes(code));
  const int rows = block.Height() * block.LayerCount();
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(block.Width());
  geometry.SetHeight(rows);
  geometry.SetLayerCount(1);
  geometry.SetViewWidth(block.Width());
  geometry.SetViewHeight(rows);
  for (int layer = 0; layer < block.LayerCount(); ++layer) {
    for (int y = 0; y < block.Height(); ++y)
      document.SetRow(layer * block.Height() + y + 1, 1, block.Row(y, layer), block.Width());
  }
  DrawingSurface surface(QSize(16 * block.Width(), 16 * rows), 1, kTestBackground);
  PaintField(document, surface);
  return surface.Image();
}

TEST(DrawBlockPicture, DrawsEveryCellAsTheFieldDoesWithLayersOneBelowTheOther) {
  Document document;
  SetSymbols(document);
  struct Case {
    int width, height, layers;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{5, 3, 1}, Case{3, 2, 3}, Case{1, 7, 2}}) {
    const CellBlock block = PatternBlock(c.width, c.height, c.layers);
    const QImage picture = DrawBlockPicture(block, document.Symbols());
    ASSERT_EQ(picture.size(), QSize(16 * c.width, 16 * c.height * c.layers));
    EXPECT_EQ(Picture(picture), Picture(FieldPictureOf(block, document)))
        << c.width << " x " << c.height << " x " << c.layers;
  }
}

TEST(DrawBlockPicture, LeavesThePictureOutAbove4096PixelsOnASide) {
  Document document;
  SetSymbols(document);
  struct Case {
    int width, height, layers;
    bool drawn;
  };
  const Case cases[] = {
      {256, 1, 1, true}, {257, 1, 1, false}, {1, 256, 1, true},   {1, 257, 1, false},
      {2, 85, 3, true},  {2, 86, 3, false},  {256, 256, 1, true}, {1000, 1000, 1, false},
  };
  for (const Case& c : cases) {
    const QImage picture =
        DrawBlockPicture(PatternBlock(c.width, c.height, c.layers), document.Symbols());
    EXPECT_EQ(!picture.isNull(), c.drawn) << c.width << " x " << c.height << " x " << c.layers;
  }
  EXPECT_TRUE(DrawBlockPicture(CellBlock(), document.Symbols()).isNull());
}

}  // namespace
}  // namespace kletko
