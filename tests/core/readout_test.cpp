/*
 * Tests the status-line texts. FormatNumber puts a blank before a number that is not negative and
 * nothing before a negative one. PointerReadout joins two such numbers with "x". ViewReadout
 * writes its two numbers plainly around " x ". CodeReadout puts one formatted number after its
 * label.
 */
#include <gtest/gtest.h>

#include <climits>

#include "cell_editing.h"
#include "number_text.h"
#include "qt_printers.h"

namespace kletko {
namespace {

// INT_MIN checks that the sign is printed without overflow at the lowest int.
TEST(FormatNumber, LeadingBlankUnlessNegative) {
  struct Case {
    int value;
    QString text;
  };
  const Case cases[] = {
      {5, QStringLiteral(" 5")},
      {-1, QStringLiteral("-1")},
      {0, QStringLiteral(" 0")},
      {1000, QStringLiteral(" 1000")},
      {-25, QStringLiteral("-25")},
      {INT_MAX, QStringLiteral(" 2147483647")},
      {INT_MIN, QStringLiteral("-2147483648")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

// Each number goes through FormatNumber, so (3, 12) gives "3x 12" with a blank before each part,
// while -1 brings its own sign.
TEST(Readouts, PointerReadout) {
  struct Case {
    CellPosition cell;
    QString text;
  };
  const Case cases[] = {
      {{3, 12}, QStringLiteral("Координаты указателя:  3x 12")},
      {{-1, 3}, QStringLiteral("Координаты указателя: -1x 3")},
      {{0, 0}, QStringLiteral("Координаты указателя:  0x 0")},
      {{1000, -25}, QStringLiteral("Координаты указателя:  1000x-25")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PointerReadout(c.cell), c.text) << c.cell.column << "," << c.cell.row;
}

// Width and height of 1000 let positions up to 1000 x 999 stand unclamped.
TEST(Readouts, ViewReadout) {
  struct Case {
    int column, row;
    QString text;
  };
  const Case cases[] = {
      {12, 1, QStringLiteral("Координаты экрана: 12 x 1")},
      {1, 1, QStringLiteral("Координаты экрана: 1 x 1")},
      {1000, 999, QStringLiteral("Координаты экрана: 1000 x 999")},
  };
  for (const Case& c : cases) {
    MatrixGeometry geometry;
    geometry.SetWidth(1000);
    geometry.SetHeight(1000);
    geometry.SetFirstColumn(c.column);
    geometry.SetFirstRow(c.row);
    EXPECT_EQ(ViewReadout(geometry), c.text) << c.column << "," << c.row;
  }
}

// Two spaces follow the colon, one from the label and one from FormatNumber's blank.
TEST(Readouts, CodeReadout) {
  EXPECT_EQ(CodeReadout(5), QStringLiteral("Код символа:  5"));
  EXPECT_EQ(CodeReadout(0), QStringLiteral("Код символа:  0"));
  EXPECT_EQ(CodeReadout(255), QStringLiteral("Код символа:  255"));
}

}  // namespace
}  // namespace kletko
