/*
 * Checks DrawingSurface, which keeps a Format_RGB32 QImage of the client size times the device
 * pixel ratio, filled with the background, and maps a user scale (user width by user height) onto
 * the logical client area. Points, lines, boxes and fills are mapped with the exact quotient,
 * clipped to the image, and a pixel index equal to the width or height is pulled onto the last
 * pixel. SetUserScale affects only later drawing, ClearSurface refills the background, Resize
 * gives a fresh image while keeping the scale, and ToUser maps logical points back to user units.
 */
#include "drawing_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "color_table.h"
#include "picture.h"

namespace kletko {
namespace {

using Rows = std::vector<std::string>;

constexpr QRgb kRed = kColorTable[12];     // 'c' in pictures
constexpr QRgb kYellow = kColorTable[14];  // 'e'

TEST(DrawingSurface, ImageFollowsClientSizeAndPixelRatioInTheBackground) {
  struct Case {
    QSize client;
    qreal ratio;
    QSize pixels;  // empty: no image
  };
  // A 2 x 2 client at ratio 1.5 gives 3 x 3 pixels. Zero or negative sizes, or a pixel count far
  // too large, give a null image instead.
  const Case cases[] = {
      {QSize(4, 3), 1, QSize(4, 3)},   {QSize(4, 3), 2, QSize(8, 6)},
      {QSize(2, 2), 1.5, QSize(3, 3)}, {QSize(4, 4), 0, QSize(4, 4)},  // a bad ratio counts as 1
      {QSize(0, 5), 1, QSize()},       {QSize(5, 0), 2, QSize()},
      {QSize(-3, 4), 1, QSize()},      {QSize(100, 100), 1e9, QSize()},  // far too many pixels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.client.width() << "x" << c.client.height() << " @" << c.ratio);
    const DrawingSurface surface(c.client, c.ratio, kTestBackground);
    const QImage& image = surface.Image();
    if (c.pixels.isEmpty()) {
      EXPECT_TRUE(image.isNull());
      continue;
    }
    ASSERT_EQ(image.size(), c.pixels);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    // The image records the ratio it was built with, with 1 in place of a non-positive ratio.
    EXPECT_EQ(image.devicePixelRatio(), c.ratio > 0 ? c.ratio : 1);
    // A new surface holds only the background.
    EXPECT_EQ(Picture(image), Rows(c.pixels.height(), std::string(c.pixels.width(), '.')));
  }
}

TEST(DrawingSurface, PointsMapLinearlyWithTheFarEdgeOnTheLastPixel) {
  // 4 x 4 pixels spanning 8 x 2 user units: half a pixel per unit across, two down.
  struct Case {
    double x, y;
    std::optional<QPoint> pixel;
  };
  // Pixel column is x * 4 / 8 and row is y * 4 / 2: (5.5, 1.25) gives 2.75 and 2.5, which is pixel
  // (2, 2). Pixel index 4 (the width) is drawn on pixel 3, and 5 or more, below 0, or NaN draws
  // nothing.
  const Case cases[] = {
      {0, 0, QPoint(0, 0)},       {1.99, 0.49, QPoint(0, 0)},
      {2, 0.5, QPoint(1, 1)},     {5.5, 1.25, QPoint(2, 2)},
      {7.99, 1.99, QPoint(3, 3)}, {8, 2, QPoint(3, 3)},  // exactly on the far edges
      {9.9, 0, QPoint(3, 0)},                            // still on pixel 4 == width
      {10, 0, std::nullopt},                             // pixel 5: outside
      {0, 2.5, std::nullopt},                            // pixel 5 down
      {-0.01, 0, std::nullopt},                          // pixel -1
      {0, -3, std::nullopt},      {1e300, 0, std::nullopt},
      {-1e300, 1, std::nullopt},  {std::numeric_limits<double>::quiet_NaN(), 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    DrawingSurface surface(QSize(4, 4), 1, kTestBackground);
    surface.SetUserScale(8, 2);
    surface.DrawPoint(c.x, c.y, kRed);
    Rows expected(4, "....");
    if (c.pixel)
      expected[c.pixel->y()][c.pixel->x()] = 'c';
    EXPECT_EQ(Picture(surface.Image()), expected);
  }
}

// Whole-numbered pixel edges must not slip to the pixel before: 11 x 30 / 22 is exactly 15,
// although 11 x (30 / 22) in doubles falls just short of it.
TEST(DrawingSurface, PixelEdgesFollowTheExactQuotient) {
  struct Case {
    int pixels;
    double user_width, x;
    int pixel;
  };
  // For example, 16 units of 129.48 over 140 pixels is 17.30, which is pixel 17, and 10.99 of 22
  // over 30 pixels is 14.99, which stays on pixel 14.
  const Case cases[] = {{30, 22, 11, 15},   {45, 33, 11, 15},      {45, 33, 22, 30},
                        {626, 40, 20, 313}, {140, 129.48, 16, 17}, {30, 22, 10.99, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.x << " of " << c.user_width << " units over " << c.pixels << " pixels");
    DrawingSurface surface(QSize(c.pixels, 1), 1, kTestBackground);
    surface.SetUserScale(c.user_width, 1);
    surface.DrawPoint(c.x, 0, kRed);
    std::string expected(c.pixels, '.');
    expected[c.pixel] = 'c';
    EXPECT_EQ(Picture(surface.Image()), Rows{expected});
  }
}

TEST(DrawingSurface, BoxesTakeTheirCornersInEitherOrder) {
  // Both corners are inclusive: the corners (1, 1) and (4, 3) cover columns 1 to 4 and rows 1 to
  // 3.
  const Rows outline = {
      "......", ".cccc.", ".c..c.", ".cccc.", "......",
  };
  const Rows filled = {
      "......", ".cccc.", ".cccc.", ".cccc.", "......",
  };
  const QPointF corners[4][2] = {
      {{1, 1}, {4, 3}}, {{4, 3}, {1, 1}}, {{1, 3}, {4, 1}}, {{4, 1}, {1, 3}}};
  // All four orders of a pair of opposite corners must give the same outline and the same fill.
  for (const auto& [a, b] : corners) {
    SCOPED_TRACE(testing::Message()
                 << "(" << a.x() << "," << a.y() << ")-(" << b.x() << "," << b.y() << ")");
    DrawingSurface boxed = PixelSurface(6, 5);
    boxed.DrawBox(a.x(), a.y(), b.x(), b.y(), kRed);
    EXPECT_EQ(Picture(boxed.Image()), outline);
    DrawingSurface filled_box = PixelSurface(6, 5);
    filled_box.FillBox(a.x(), a.y(), b.x(), b.y(), kRed);
    EXPECT_EQ(Picture(filled_box.Image()), filled);
  }
}

TEST(DrawingSurface, BoxesOverTheWholeUserAreaReachTheLastPixels) {
  // 5 x 4 pixels over 2.5 x 2 units: the far corner maps to pixel (5, 4), one past the image.
  DrawingSurface outline(QSize(5, 4), 1, kTestBackground);
  outline.SetUserScale(2.5, 2);
  outline.DrawBox(0, 0, 2.5, 2, kRed);
  EXPECT_EQ(Picture(outline.Image()), (Rows{"ccccc", "c...c", "c...c", "ccccc"}));

  DrawingSurface filled(QSize(5, 4), 1, kTestBackground);
  filled.SetUserScale(2.5, 2);
  filled.FillBox(2.5, 2, 0, 0, kRed);
  EXPECT_EQ(Picture(filled.Image()), Rows(4, "ccccc"));
}

TEST(DrawingSurface, BoxesPartlyOutsideKeepTheirInsidePart) {
  struct Case {
    const char* name;
    bool fill;
    double x1, y1, x2, y2;
    Rows picture;
  };
  // Sides that lie beyond the image are dropped rather than pulled onto its last pixels, so an
  // outline around the whole image leaves nothing.
  const Case cases[] = {
      {"outline over the top-left corner", false, -1, -1, 2, 2, {"..c.", "..c.", "ccc.", "...."}},
      {"outline past the far sides", false, 1, 1, 10, 10, {"....", ".ccc", ".c..", ".c.."}},
      {"fill over the top-left corner", true, -2, -2, 1, 1, {"cc..", "cc..", "....", "...."}},
      {"fill across the middle", true, -5, 1, 9, 2, {"....", "cccc", "cccc", "...."}},
      {"fill wholly outside", true, 5, 0, 7, 3, {"....", "....", "....", "...."}},
      {"outline around the image", false, -1, -1, 5, 5, {"....", "....", "....", "...."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawingSurface surface = PixelSurface(4, 4);
    if (c.fill)
      surface.FillBox(c.x1, c.y1, c.x2, c.y2, kRed);
    else
      surface.DrawBox(c.x1, c.y1, c.x2, c.y2, kRed);
    EXPECT_EQ(Picture(surface.Image()), c.picture);
  }
}

TEST(DrawingSurface, ScaleChangesOnlyTheMappingAndClearRestoresTheBackground) {
  DrawingSurface surface = PixelSurface(4, 4);
  surface.DrawPoint(1, 1, kRed);
  // The point drawn before this call stays where it was. At two pixels per unit, the point (1,
  // 1.5) then lands on pixel (2, 3).
  surface.SetUserScale(2, 2);  // two pixels per unit from now on
  EXPECT_EQ(Picture(surface.Image()), (Rows{"....", ".c..", "....", "...."}));
  surface.DrawPoint(1, 1.5, kYellow);
  EXPECT_EQ(Picture(surface.Image()), (Rows{"....", ".c..", "....", "..e."}));
  // Clearing refills the background but leaves the user scale as it was.
  surface.ClearSurface();
  EXPECT_EQ(Picture(surface.Image()), Rows(4, "...."));
  EXPECT_EQ(surface.UserWidth(), 2);
  EXPECT_EQ(surface.UserHeight(), 2);
}

TEST(DrawingSurface, ScalesOfNoPositiveSizeAreIgnored) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Zero, negative, NaN and infinite sizes are all rejected, and the scale set before them stays
  // in force.
  const double bad_scales[][2] = {{0, 2}, {2, 0}, {-1, 2}, {2, -4}, {nan, 2}, {2, nan}, {inf, 2}};
  for (const auto& [width, height] : bad_scales) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    DrawingSurface surface(QSize(4, 4), 1, kTestBackground);
    surface.SetUserScale(2, 2);
    surface.SetUserScale(width, height);
    EXPECT_EQ(surface.UserWidth(), 2);
    EXPECT_EQ(surface.UserHeight(), 2);
    surface.DrawPoint(1, 1.5, kRed);  // still two pixels per unit
    EXPECT_EQ(Picture(surface.Image()), (Rows{"....", "....", "....", "..c."}));
  }
}

TEST(DrawingSurface, ZeroSizeSurfaceDrawsNothingAndResizesBackToAPicture) {
  // A zero-size surface has a null image, so each drawing call below has no effect.
  DrawingSurface surface(QSize(0, 0), 1, kTestBackground);
  surface.SetUserScale(10, 10);
  surface.ClearSurface();
  surface.DrawPoint(0, 0, kRed);
  surface.DrawLine(0, 0, 10, 10, kRed);
  surface.DrawBox(0, 0, 10, 10, kRed);
  surface.FillBox(0, 0, 10, 10, kRed);
  EXPECT_TRUE(surface.Image().isNull());
  // With no logical area to scale by, ToUser gives (0, 0).
  EXPECT_EQ(surface.ToUser(QPointF(3, 4)), QPointF(0, 0));

  surface.Resize(QSize(2, 2), 1);
  // 4 of 10 units over 2 pixels is 0.8, so only pixel (0, 0) is filled.
  surface.FillBox(0, 0, 4, 4, kRed);  // the scale of 10 x 10 units is kept
  EXPECT_EQ(Picture(surface.Image()), (Rows{"c.", ".."}));
  // The fill drawn before the resize does not carry over: the new image holds only the background.
  surface.Resize(QSize(3, 1), 1);
  EXPECT_EQ(Picture(surface.Image()), (Rows{"..."}));
}

TEST(DrawingSurface, PixelRatioMultipliesThePixelsButNotTheLogicalPoints) {
  DrawingSurface surface(QSize(4, 4), 2, kTestBackground);
  surface.SetUserScale(4, 4);
  // At ratio 2, units 1 to 2 map to device pixels 2 to 4, with the far corner included.
  surface.FillBox(1, 1, 2, 2, kRed);
  EXPECT_EQ(Picture(surface.Image()), (Rows{
                                          "........",
                                          "........",
                                          "..ccc...",
                                          "..ccc...",
                                          "..ccc...",
                                          "........",
                                          "........",
                                          "........",
                                      }));
  // ToUser works in logical points, so the ratio leaves it unchanged.
  EXPECT_EQ(surface.ToUser(QPointF(2, 3)), QPointF(2, 3));
}

TEST(DrawingSurface, ToUserScalesLogicalPointsByTheUserSize) {
  struct Case {
    QSize client;
    double user_width, user_height;
    QPointF logical, user;
  };
  // The user point is the logical point times user size over client size: (2, 3) on a 4 x 4 client
  // over 8 x 2 units gives (4, 1.5). It is not clamped to the client area.
  const Case cases[] = {
      {QSize(4, 4), 8, 2, {2, 3}, {4, 1.5}},
      {QSize(140, 514), 129.48, 514, {140, 10}, {129.48, 10}},
      {QSize(626, 628), 40, 30, {313, 0}, {20, 0}},
      {QSize(10, 10), 5, 5, {-4, 30}, {-2, 15}},  // pointers outside stay outside
  };
  for (const Case& c : cases) {
    DrawingSurface surface(c.client, 1, kTestBackground);
    surface.SetUserScale(c.user_width, c.user_height);
    const QPointF user = surface.ToUser(c.logical);
    EXPECT_DOUBLE_EQ(user.x(), c.user.x());
    EXPECT_DOUBLE_EQ(user.y(), c.user.y());
  }
}

}  // namespace
}  // namespace kletko
