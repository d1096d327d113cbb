/*
 * Checks that PaintTools draws each code's symbol into a grid of 16-unit squares, 8 columns by 32
 * rows, with colour-1 outlines, and leaves pixels outside the grid as they were. It also checks
 * that a symbol stops at its first empty element, that SelectTool clears its surface and draws one
 * symbol scaled over 255 units, and that PaletteNumberAt turns unit coordinates into cell numbers.
 * Symbols are built with MakeSymbol and Element, and pixels are read back with ColorIndexAt and
 * Picture. Pixels still holding kTestBackground are the ones nothing touched.
 */
#include "palette_painting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "color_table.h"
#include "picture.h"
#include "symbol_builder.h"

namespace kletko {

namespace {

using Rows = std::vector<std::string>;

// The palette's client area in pixels, spanning 129.48 x 514 units.
constexpr int kToolsWidth = 140;
// The height in pixels equals the height in units, so y coordinates in units are used directly as
// pixel rows.
constexpr int kToolsHeight = 514;

// A fresh surface at ratio 1 whose pixels all start as kTestBackground.
DrawingSurface ToolsSurface() {
  return DrawingSurface(QSize(kToolsWidth, kToolsHeight), 1, kTestBackground);
}

int PixelX(double x) {
  // Converts a horizontal unit coordinate to a pixel column by scaling and flooring. For example,
  // 128 units gives 128 * 140 / 129.48 = 138.4, which floors to 138, as the next test asserts.
  return static_cast<int>(std::floor(x * kToolsWidth / kPaletteUserWidth));
}

// A red top-left quarter, an empty element, a green bottom-right quarter.
Symbol QuartersAroundAnEmptyElement() {
  return MakeSymbol({Element(kFilledBox, 12, 0, 0, 127, 127), Element(kNone, 0, 0, 0),
                     Element(kFilledBox, 10, 128, 128, 255, 255)});
}

// Each code's symbol is a box in the middle of its square, in a colour of its own code.
int ColourOfCode(int code) {
  return 2 + code % 14;  // 2..15: neither black nor the outline's blue
}

TEST(PaintTools, EachCodeShowsInItsColumnAndRow) {
  SymbolTable symbols;
  for (int code = 0; code < kCodeCount; ++code) {
    symbols.Shapes(code) =
        MakeSymbol({Element(kFilledBox, uint8_t(ColourOfCode(code)), 64, 64, 191, 191)});
  }
  DrawingSurface tools = ToolsSurface();
  PaintTools(symbols, tools);
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 32; ++row) {
      // Codes run row by row, 8 to a row, so code 9 sits in zero-based column 1, row 1.
      const int code = column + row * 8;
      // The centre of the square, 8 units in from its corner, where the 64..191 box of every
      // symbol is drawn.
      const int x = PixelX(16 * column + 8);
      const int y = 16 * row + 8;
      EXPECT_EQ(ColorIndexAt(tools.Image(), x, y), ColourOfCode(code))
          << "palette column " << column + 1 << ", row " << row + 1;
    }
  }
  // Code 9: palette column 2, row 2, the square from (16, 16) to (32, 32) units.
  EXPECT_EQ(ColorIndexAt(tools.Image(), PixelX(24), 24), ColourOfCode(9));
  // The square's left and right edges, at 16 and 32 units, are outline pixels of colour 1.
  EXPECT_EQ(ColorIndexAt(tools.Image(), PixelX(16), 24), 1);
  EXPECT_EQ(ColorIndexAt(tools.Image(), PixelX(32), 24), 1);
  // Two units inside the square is outside the symbol's box, which starts at 64 / 255 * 16, about
  // 4 units in. The pixel is left black (index 0) rather than as the test background.
  EXPECT_EQ(ColorIndexAt(tools.Image(), PixelX(18), 18), 0);
}

TEST(PaintTools, StripsOutsideTheGridKeepTheirPixels) {
  // The pixels on each side of this column and below row 512 lie outside the grid, which is 128
  // units wide and 512 units tall.
  const int last_grid_x = PixelX(128);  // the outline of column 8
  ASSERT_EQ(last_grid_x, 138);
  for (const QRgb before : {kTestBackground, kColorTable[15]}) {
    SCOPED_TRACE(before == kTestBackground ? "fresh surface" : "drawn over");
    DrawingSurface tools = ToolsSurface();
    // The whole surface is filled at a 1 x 1 scale, so the check only passes if PaintTools sets
    // its own scale and leaves the strips outside the grid alone.
    tools.SetUserScale(1, 1);  // the palette sets its own scale
    tools.FillBox(0, 0, 1, 1, before);
    PaintTools(SymbolTable{}, tools);
    const QImage& image = tools.Image();
    for (int y = 0; y < kToolsHeight; ++y) {
      for (int x = 0; x < kToolsWidth; ++x) {
        const bool outside = x > last_grid_x || y > 512;
        // Horizontal outlines fall every 16 pixels, down to and including row 512. Of the vertical
        // outlines, only the last is checked exactly; the other grid pixels only need to be 0 or
        // 1.
        const bool outline = x == last_grid_x || y == 512 || y % 16 == 0;
        if (outside)
          ASSERT_EQ(image.pixel(x, y), before) << x << "," << y;
        else if (outline)
          ASSERT_EQ(ColorIndexAt(image, x, y), 1) << x << "," << y;
        else
          ASSERT_TRUE(ColorIndexAt(image, x, y) <= 1) << x << "," << y;
      }
    }
  }
}

TEST(PaletteAndPreview, ShowOnlyTheShapesBeforeTheFirstEmptyElement) {
  SymbolTable symbols;
  symbols.Shapes(9) = QuartersAroundAnEmptyElement();
  DrawingSurface tools = ToolsSurface();
  PaintTools(symbols, tools);
  // At (20, 20) units the red top-left quarter is drawn. At (28, 28) the green quarter would be,
  // but it comes after the empty element, so it is never drawn and the square stays black.
  EXPECT_EQ(ColorIndexAt(tools.Image(), PixelX(16 + 4), 16 + 4), 12);
  EXPECT_EQ(ColorIndexAt(tools.Image(), PixelX(16 + 12), 16 + 12), 0);

  DrawingSurface tool(QSize(8, 8), 1, kTestBackground);
  SelectTool(symbols, 9, tool);
  // The preview shows the same cut-off: the red quarter fills the 4 x 4 top-left pixels, and the
  // rest stays as the cleared test background.
  EXPECT_EQ(Picture(tool.Image()), (Rows{"cccc....", "cccc....", "cccc....", "cccc....", "........",
                                         "........", "........", "........"}));
}

TEST(SelectTool, ClearsAndDrawsTheSymbolAtFullSizeOn255Units) {
  SymbolTable symbols;
  symbols.Shapes(200) = MakeSymbol({Element(kPoint, 12, 128, 128), Element(kPoint, 14, 255, 0),
                                    Element(kLine, 10, 0, 254, 253, 254)});
  DrawingSurface tool(QSize(140, 140), 1, kTestBackground);
  tool.SetUserScale(1, 1);  // the preview sets its own scale
  // Painting the surface white first makes it visible whether SelectTool clears to the background
  // before drawing.
  tool.FillBox(0, 0, 1, 1, kColorTable[15]);
  SelectTool(symbols, 200, tool);
  const QImage& image = tool.Image();
  EXPECT_EQ(ColorIndexAt(image, 70, 70), 12);    // 128 * 140 / 255 = 70.3
  EXPECT_EQ(ColorIndexAt(image, 139, 0), 14);    // 255 lands on the far edge
  EXPECT_EQ(ColorIndexAt(image, 0, 139), 10);    // 254 * 140 / 255 = 139.45
  EXPECT_EQ(ColorIndexAt(image, 138, 139), 10);  // 253 * 140 / 255 = 138.9
  // The line covers columns 0..138 only, because 253 maps to 138, so the corner pixel stays
  // cleared.
  EXPECT_EQ(ColorIndexAt(image, 139, 139), -1);
  EXPECT_EQ(ColorIndexAt(image, 20, 20), -1);  // cleared, not left white
}

TEST(SelectTool, CodeOutsideTheTableOnlyClears) {
  SymbolTable symbols;
  for (int code = 0; code < kCodeCount; ++code)
    symbols.Shapes(code) = MakeSymbol({Element(kFilledBox, 12, 0, 0, 255, 255)});
  // Codes below zero and above the last code draw nothing, but the surface is still cleared from
  // white to the background.
  for (const int code : {-1, 256, 100000}) {
    DrawingSurface tool(QSize(4, 4), 1, kTestBackground);
    tool.FillBox(0, 0, 1, 1, kColorTable[15]);
    SelectTool(symbols, code, tool);
    EXPECT_EQ(Picture(tool.Image()), Rows(4, "....")) << "code " << code;
  }
}

TEST(PaletteNumberAt, CountsCellsOf16UnitsRowByRow) {
  struct Case {
    double x, y;
    int number;
  };
  // The number is floor(x / 16) + 8 * floor(y / 16), with no clamping. Examples: (24, 20) gives 1
  // + 8 = 9; (129.4, 500) gives 8 + 31 * 8 = 256; (-16, -16) gives -1 - 8 = -9.
  const Case cases[] = {
      {0, 0, 0},       {15.99, 15.99, 0}, {16, 0, 1},      {127.9, 0, 7},       {0, 16, 8},
      {24, 20, 9},     {127, 511, 255},   {0, 511.9, 248}, {128, 0, 8},         {129.4, 15, 8},
      {129.4, 16, 16}, {129.4, 500, 256}, {0, 512, 256},   {129.4, 513.9, 264}, {128.5, 512, 264},
      {-0.5, 0, -1},   {0, -0.1, -8},     {-16, -16, -9},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PaletteNumberAt(c.x, c.y), c.number) << "(" << c.x << ", " << c.y << ")";
}

}  // namespace
}  // namespace kletko
