/*
 * Checks DrawSymbol, which draws a symbol's point, line, box and filled-box elements into a square
 * of a DrawingSurface given by its left, top and side, with each element coordinate mapped to left
 * (or top) plus side times coordinate over 256. Each test builds a symbol with MakeSymbol and
 * Element, draws it (mostly through DrawAtFullSize), and compares the rows that Picture makes of
 * the image. In those rows '.' is the background and each other character is a colour-table index
 * in hex. The tests cover colours reduced to four bits, unknown kinds, the two rules for the empty
 * element, the `last` bound and drawing order.
 */
#include "draw_symbol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "color_table.h"
#include "picture.h"
#include "symbol_builder.h"

namespace kletko {
namespace {

using Rows = std::vector<std::string>;

// 8 x 8 pixels over 256 x 256 units: with side 256 a symbol coordinate c lands on pixel c / 32.
QImage DrawAtFullSize(const Symbol& symbol, EmptyElementRule rule = EmptyElementRule::Skipped,
                      int last = kElementsPerSymbol) {
  // A device pixel ratio of 1 keeps one image pixel per logical point, so the pictures are exactly
  // 8 rows of 8 characters.
  DrawingSurface surface(QSize(8, 8), 1, kTestBackground);
  surface.SetUserScale(256, 256);
  // Origin (0, 0) with side 256 makes a symbol coordinate equal to its user coordinate.
  DrawSymbol(surface, symbol, 0, 0, 256, last, rule);
  return surface.Image();
}

const Rows kEmpty(8, "........");

TEST(DrawSymbol, EachKindDrawsItsShapeInItsColour) {
  struct Case {
    const char* name;
    SymbolElement element;
    Rows picture;
  };
  // Each coordinate divided by 32 gives the pixel: the point (64, 96) lands on column 2, row 3,
  // and the box from (32, 32) to (160, 128) spans columns 1 to 5 and rows 1 to 4, both corners
  // included.
  const Case cases[] = {
      {"point",
       Element(kPoint, 12, 64, 96),
       {"........", "........", "........", "..c.....", "........", "........", "........",
        "........"}},
      {"line",
       Element(kLine, 10, 0, 0, 224, 96),
       {"aa......", "..aa....", "....aa..", "......aa", "........", "........", "........",
        "........"}},
      {"box",
       Element(kBox, 14, 32, 32, 160, 128),
       {"........", ".eeeee..", ".e...e..", ".e...e..", ".eeeee..", "........", "........",
        "........"}},
      {"filled box",
       Element(kFilledBox, 9, 32, 32, 160, 128),
       {"........", ".99999..", ".99999..", ".99999..", ".99999..", "........", "........",
        "........"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A single-element symbol, so any other pixel in the picture would come from the wrong shape.
    EXPECT_EQ(Picture(DrawAtFullSize(MakeSymbol({c.element}))), c.picture);
  }
}

// With 16 units over 16 pixels, a unit is a pixel, and coordinate 128 lands at left + side / 2
// (for example, left 1.5 and side 2 give x 2.5, which is pixel 2).
TEST(DrawSymbol, SymbolSquareTakesAnyPlaceAndSide) {
  struct Case {
    double left, top, side;
    QPoint centre;  // where coordinate (128, 128) lands
  };
  const Case cases[] = {
      {0, 0, 16, {8, 8}}, {4, 2, 8, {8, 6}}, {1.5, 0.5, 2, {2, 1}}, {10, 3, 1, {10, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << ", " << c.top << ", side " << c.side);
    DrawingSurface surface(QSize(16, 16), 1, kTestBackground);
    surface.SetUserScale(16, 16);
    DrawSymbol(surface, MakeSymbol({Element(kPoint, 12, 128, 128)}), c.left, c.top, c.side,
               kElementsPerSymbol, EmptyElementRule::Skipped);
    Rows expected(16, std::string(16, '.'));
    expected[c.centre.y()][c.centre.x()] = 'c';
    EXPECT_EQ(Picture(surface.Image()), expected);
  }
}

// The symbol's square is 256 units across, so coordinate 255 stops 1/256 of the side short of
// its far edge: a full-width box leaves the pixels of that last 1/256 untouched.
TEST(DrawSymbol, CoordinatesAreDividedBy256) {
  struct Case {
    int pixels;
    double user_width, side;
    int covered;
  };
  const Case cases[] = {
      {16, 16, 16, 16},     // 15.9375 units still end on the last pixel
      {512, 32, 16, 256},   // 15.9375 units of 16 pixels each end on pixel 255, not 256
      {256, 2, 1, 128},     // a field cell of 128 pixels: 127.5 pixels end on pixel 127
      {255, 255, 256, 255}  // the preview: coordinates used as they are
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixels << " pixels, side " << c.side);
    DrawingSurface surface(QSize(c.pixels, 1), 1, kTestBackground);
    surface.SetUserScale(c.user_width, 1);
    // The filled box spans x from 0 to 255 on the single row, so the covered count is the pixel
    // holding 255 / 256 of the side, plus one.
    DrawSymbol(surface, MakeSymbol({Element(kFilledBox, 12, 0, 0, 255, 0)}), 0, 0, c.side,
               kElementsPerSymbol, EmptyElementRule::Skipped);
    EXPECT_EQ(Picture(surface.Image()),
              Rows{std::string(c.covered, 'c') + std::string(c.pixels - c.covered, '.')});
  }
}

TEST(DrawSymbol, BoxesGiveTheSameRectangleFromAnyPairOfOppositeCorners) {
  for (const uint8_t kind : {kBox, kFilledBox}) {
    // The reference is drawn from the top-left and bottom-right corners, and the three other
    // corner orders must give the same picture.
    const QImage expected = DrawAtFullSize(MakeSymbol({Element(kind, 12, 32, 64, 224, 160)}));
    const SymbolElement others[] = {
        Element(kind, 12, 224, 160, 32, 64),
        Element(kind, 12, 32, 160, 224, 64),
        Element(kind, 12, 224, 64, 32, 160),
    };
    for (const SymbolElement& element : others) {
      SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " from " << int(element.X1())
                                      << "," << int(element.Y1()));
      EXPECT_EQ(Picture(DrawAtFullSize(MakeSymbol({element}))), Picture(expected));
    }
  }
}

// The first corner (160, 64) lands on pixel (5, 2), whatever the second corner holds.
TEST(DrawSymbol, PointIgnoresTheSecondCorner) {
  Rows one_pixel = kEmpty;
  one_pixel[2][5] = 'c';
  EXPECT_EQ(Picture(DrawAtFullSize(MakeSymbol({Element(kPoint, 12, 160, 64, 0, 255)}))), one_pixel);
  EXPECT_EQ(Picture(DrawAtFullSize(MakeSymbol({Element(kPoint, 12, 160, 64, 255, 0)}))), one_pixel);
}

TEST(DrawSymbol, ColourAboveFifteenTakesItsLowFourBits) {
  // Each pair is a colour and the table index it draws with, which is the colour modulo 16 (41
  // gives 9, and 255 gives 15).
  const int cases[][2] = {{16, 0}, {28, 12}, {31, 15}, {41, 9}, {255, 15}};
  for (const auto& [color, index] : cases) {
    SCOPED_TRACE(testing::Message() << "colour " << color);
    const QImage image = DrawAtFullSize(MakeSymbol({Element(kPoint, uint8_t(color), 0, 0)}));
    EXPECT_EQ(ColorIndexAt(image, 0, 0), index);
  }
}

// A green box, then the element under test spread over the whole square in red, then a yellow
// point: whatever the middle element does shows.
Symbol AroundMiddle(uint8_t middle_kind) {
  // The green box reaches 96 / 32 = pixel 3, and the yellow point lands on pixel (7, 7), so if the
  // middle element spanning the whole square drew in red, it would cover every other pixel.
  return MakeSymbol({Element(kFilledBox, 10, 0, 0, 96, 96),
                     Element(middle_kind, 12, 0, 0, 255, 255), Element(kPoint, 14, 224, 224)});
}

const Rows kGreenBoxAndYellowPoint = {"aaaa....", "aaaa....", "aaaa....", "aaaa....",
                                      "........", "........", "........", ".......e"};
const Rows kGreenBoxOnly = {"aaaa....", "aaaa....", "aaaa....", "aaaa....",
                            "........", "........", "........", "........"};

TEST(DrawSymbol, UnknownKindsAreSkippedUnderEitherRule) {
  // An int counter lets the loop end after kind 255, which a uint8_t counter would wrap past; each
  // kind is narrowed only when it is passed in.
  for (int kind = 5; kind <= 255; ++kind) {
    for (const EmptyElementRule rule : {EmptyElementRule::EndsSymbol, EmptyElementRule::Skipped}) {
      SCOPED_TRACE(testing::Message()
                   << "kind " << kind
                   << (rule == EmptyElementRule::EndsSymbol ? " ending" : " skipped"));
      EXPECT_EQ(Picture(DrawAtFullSize(AroundMiddle(uint8_t(kind)), rule)),
                kGreenBoxAndYellowPoint);
    }
  }
}

TEST(DrawSymbol, EmptyElementEndsOrIsSkippedAndLastBoundsTheElements) {
  struct Case {
    const char* name;
    EmptyElementRule rule;
    int last;
    Rows picture;
  };
  // `last` counts the elements drawn: 2 stops before the third element (the point), 3 includes it,
  // 0 or a negative count draws nothing, and a count past the symbol's size draws all of it.
  const Case cases[] = {
      {"empty ends", EmptyElementRule::EndsSymbol, 20, kGreenBoxOnly},
      {"empty skipped", EmptyElementRule::Skipped, 20, kGreenBoxAndYellowPoint},
      {"last before the point", EmptyElementRule::Skipped, 2, kGreenBoxOnly},
      {"last on the point", EmptyElementRule::Skipped, 3, kGreenBoxAndYellowPoint},
      {"last 0", EmptyElementRule::Skipped, 0, kEmpty},
      {"last negative", EmptyElementRule::Skipped, -4, kEmpty},
      {"last beyond 20", EmptyElementRule::Skipped, 99, kGreenBoxAndYellowPoint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The empty element carries coordinates and a colour: none of them may draw.
    EXPECT_EQ(Picture(DrawAtFullSize(AroundMiddle(kNone), c.rule, c.last)), c.picture);
  }
}

TEST(DrawSymbol, EmptyFirstElementUnderTheEndingRuleDrawsNothing) {
  // The empty element comes first, so the EndsSymbol rule stops before the full-square box.
  const Symbol symbol =
      MakeSymbol({Element(kNone, 0, 0, 0), Element(kFilledBox, 12, 0, 0, 255, 255)});
  EXPECT_EQ(Picture(DrawAtFullSize(symbol, EmptyElementRule::EndsSymbol)), kEmpty);
  // A default Symbol draws nothing even under the Skipped rule.
  EXPECT_EQ(Picture(DrawAtFullSize(Symbol{}, EmptyElementRule::Skipped)), kEmpty);
}

TEST(DrawSymbol, LaterElementsDrawOverEarlierOnes) {
  // A red fill over the whole square, then a colour-15 diagonal from (0, 255) to (255, 0), then a
  // colour-0 point at the origin: each shows over what was drawn before it.
  const Symbol symbol = MakeSymbol({Element(kFilledBox, 12, 0, 0, 255, 255),
                                    Element(kLine, 15, 0, 255, 255, 0), Element(kPoint, 0, 0, 0)});
  EXPECT_EQ(Picture(DrawAtFullSize(symbol)),
            (Rows{"0ccccccf", "ccccccfc", "cccccfcc", "ccccfccc", "cccfcccc", "ccfccccc",
                  "cfcccccc", "fccccccc"}));
}

}  // namespace
}  // namespace kletko
