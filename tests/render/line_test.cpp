/*
 * Tests DrawingSurface::DrawLine on small pixel surfaces, drawing one red colour and reading the
 * result back as Picture rows or pixel by pixel. The first test fixes exact pictures for chosen
 * lines. The second checks properties of every line between pairs of grid points. The last two
 * compare lines that run out of the image, some from very far away, against what should show
 * inside it.
 */
#include <gtest/gtest.h>

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "color_table.h"
#include "drawing_surface.h"
#include "picture.h"

namespace kletko {
namespace {

using Rows = std::vector<std::string>;

constexpr QRgb kRed = kColorTable[12];  // 'c' in pictures

TEST(DrawLine, SetsTheNearestPixelOfEveryColumnOrRowEndsIncluded) {
  struct Case {
    double x1, y1, x2, y2;
    Rows picture;
  };
  // Worked case (0,0)-(3,1) is walked along x: y is 1/3 at x 1 and 2/3 at x 2, nearest 0 and 1,
  // giving "cc..." over "..cc.". Swapping the ends gives the same pixels. In the fractional case
  // the ends become (3,2) and (0,0).
  const Case cases[] = {
      {0, 0, 4, 0, {"ccccc", ".....", ".....", "....."}},
      {3, 2, 3, 0, {"...c.", "...c.", "...c.", "....."}},
      {2, 1, 2, 1, {".....", "..c..", ".....", "....."}},
      {0, 0, 3, 1, {"cc...", "..cc.", ".....", "....."}},
      {3, 1, 0, 0, {"cc...", "..cc.", ".....", "....."}},
      {0, 2, 3, 0, {"...c.", ".cc..", "c....", "....."}},
      {1, 0, 2, 3, {".c...", ".c...", "..c..", "..c.."}},          // steep: walked along y
      {3.9, 2.9, 0.2, 0.7, {"c....", ".cc..", "...c.", "....."}},  // fractions truncate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
    DrawingSurface surface = PixelSurface(5, 4);
    surface.DrawLine(c.x1, c.y1, c.x2, c.y2, kRed);
    EXPECT_EQ(Picture(surface.Image()), c.picture);
  }
}

// Every line between two of these points: one pixel per step of the longer axis, each within
// half a pixel of the exact line, both ends set and nothing else.
TEST(DrawLine, EveryLineIsAnUnbrokenRunOfNearestPixels) {
  const QPoint points[] = {{0, 0}, {8, 0}, {0, 8}, {8, 8}, {3, 1}, {7, 2}, {1, 6},
                           {5, 5}, {2, 7}, {6, 4}, {4, 8}, {8, 3}, {4, 4}};
  for (const QPoint& a : points) {
    for (const QPoint& b : points) {
      SCOPED_TRACE(testing::Message()
                   << "(" << a.x() << "," << a.y() << ")-(" << b.x() << "," << b.y() << ")");
      DrawingSurface surface = PixelSurface(9, 9);
      surface.DrawLine(a.x(), a.y(), b.x(), b.y(), kRed);
      const QImage& image = surface.Image();
      // The longer axis gets one pixel per step, and a tie goes to x. t is the pixel's fraction
      // along that axis, and exact is where the ideal line crosses it on the other axis.
      const bool along_x = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
      const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
      int set = 0;
      for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
          if (image.pixel(x, y) != kRed)
            continue;
          ++set;
          // With both ends equal there is no axis to divide by; only the pixel count and the two
          // end checks apply.
          if (steps == 0)
            continue;
          const double t =
              along_x ? double(x - a.x()) / (b.x() - a.x()) : double(y - a.y()) / (b.y() - a.y());
          ASSERT_GE(t, 0);
          ASSERT_LE(t, 1);
          const double exact = along_x ? a.y() + t * (b.y() - a.y()) : a.x() + t * (b.x() - a.x());
          EXPECT_LE(std::abs((along_x ? y : x) - exact), 0.5) << "pixel " << x << "," << y;
        }
      }
      // Exactly steps + 1 pixels, one per column or row of the longer axis, means no gap and no
      // doubled pixel.
      EXPECT_EQ(set, steps + 1);
      EXPECT_EQ(image.pixel(a), kRed);
      EXPECT_EQ(image.pixel(b), kRed);
    }
  }
}

// A line running out of the image shows exactly the pixels that a larger image shows there.
TEST(DrawLine, ClippedLinesKeepTheirPixelsInside) {
  constexpr int kSmall = 10;
  constexpr int kOffset = 15;
  constexpr int kLarge = kSmall + 2 * kOffset;
  const QLineF lines[] = {
      {-7, -3, 15, 12},  {15, 12, -7, -3}, {-12, 4, 20, 6},  {4, -14, 6, 23},
      {-3, 20, 20, -11}, {9, -1, -1, 9},   {-5, 9, 14, 11},  {11, -5, 14, 3},
      {-9, -9, 0, 0},    {0, 24, 2, -15},  {-14, 1, -1, 12}, {3, 9, 24, 8},
  };
  for (const QLineF& line : lines) {
    SCOPED_TRACE(testing::Message() << "(" << line.x1() << "," << line.y1() << ")-(" << line.x2()
                                    << "," << line.y2() << ")");
    DrawingSurface small = PixelSurface(kSmall, kSmall);
    small.DrawLine(line.x1(), line.y1(), line.x2(), line.y2(), kRed);
    DrawingSurface large = PixelSurface(kLarge, kLarge);
    // The same line shifted by kOffset into a surface wide enough to hold most of it; its kSmall
    // square at kOffset is what the small surface must show.
    large.DrawLine(line.x1() + kOffset, line.y1() + kOffset, line.x2() + kOffset,
                   line.y2() + kOffset, kRed);
    const QImage window = large.Image().copy(kOffset, kOffset, kSmall, kSmall);
    EXPECT_EQ(Picture(small.Image()), Picture(window));
  }
}

TEST(DrawLine, LinesFromFarAwayShowTheirVisiblePart) {
  DrawingSurface across = PixelSurface(6, 3);
  // Ends a trillion pixels away on row 1: the whole row must be set and nothing else.
  across.DrawLine(-1e12, 1, 1e12, 1, kRed);
  EXPECT_EQ(Picture(across.Image()), (Rows{"......", "cccccc", "......"}));

  DrawingSurface diagonal = PixelSurface(4, 4);
  // Ends reversed and far out on the diagonal x == y, so exactly the four pixels with x equal to y
  // show.
  diagonal.DrawLine(5e6, 5e6, -5e6, -5e6, kRed);
  EXPECT_EQ(Picture(diagonal.Image()), (Rows{"c...", ".c..", "..c.", "...c"}));

  DrawingSurface missing = PixelSurface(4, 4);
  // y falls only from 6 to 5 over the whole length, staying below rows 0 to 3, so no pixel is set.
  missing.DrawLine(-1e7, 6, 1e7, 5, kRed);  // passes below the image
  EXPECT_EQ(Picture(missing.Image()), Rows(4, "...."));
}

}  // namespace
}  // namespace kletko
