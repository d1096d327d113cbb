/*
 * Tests of clearing a document's cells and its symbol shapes. ClearCells must zero every cell
 * inside the width, height and layer count and leave the cells around them as they were. When
 * given a callback, it must report each column just before clearing it, and at width zero it must
 * report and clear nothing. ClearSymbolShapes must empty every code's shapes but keep the labels,
 * return whether any shape byte was set, and raise the change count only when it was. The fixture
 * writes one cell past each dimension so that a clear which strays shows up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "document.h"

namespace kletko {
namespace {

// A 4 x 3 x 2 document whose cells, inside and around the dimensions, all hold 9.
class ClearCellsTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 4;
  static constexpr int kHeight = 3;
  static constexpr int kLayers = 2;

  ClearCellsTest() {
    MatrixGeometry& geometry = document_.Geometry();
    geometry.SetWidth(kWidth);
    geometry.SetHeight(kHeight);
    geometry.SetLayerCount(kLayers);
    // Each loop runs one past its dimension, so the cells just outside the width and height, and a
    // whole third layer, also hold 9 and can only be checked because they are there.
    for (int layer = 1; layer <= kLayers + 1; ++layer) {
      for (int row = 1; row <= kHeight + 1; ++row) {
        for (int column = 1; column <= kWidth + 1; ++column)
          document_.SetCell(column, row, layer, 9);
      }
    }
  }

  // Only upper bounds are tested, since every loop that calls this starts at 1.
  static bool Inside(int column, int row, int layer) {
    return column <= kWidth && row <= kHeight && layer <= kLayers;
  }

  // Whether every cell of the column inside the dimensions holds `code`.
  bool ColumnHolds(int column, uint8_t code) const {
    for (int layer = 1; layer <= kLayers; ++layer) {
      for (int row = 1; row <= kHeight; ++row) {
        if (document_.Cells().At(column, row, layer) != code)
          return false;
      }
    }
    return true;
  }

  Document document_;
};

TEST_F(ClearCellsTest, ClearsOnlyInsideTheDimensions) {
  const quint64 before = document_.ChangeCount();
  document_.ClearCells();
  for (int layer = 1; layer <= kLayers + 1; ++layer) {
    for (int row = 1; row <= kHeight + 1; ++row) {
      for (int column = 1; column <= kWidth + 1; ++column) {
        EXPECT_EQ(document_.Cells().At(column, row, layer), Inside(column, row, layer) ? 0 : 9)
            << "cell " << column << "," << row << "," << layer;
      }
    }
  }
  // Clearing counts as a change, so anything that follows the change count sees it.
  EXPECT_GT(document_.ChangeCount(), before);
}

TEST_F(ClearCellsTest, ReportsEachColumnBeforeClearingIt) {
  std::vector<int> columns;
  // The callback checks the cells at the very moment of each report, which pins the report to
  // before that column is cleared and after the earlier ones are.
  document_.ClearCells([&](int column) {
    columns.push_back(column);
    // Earlier columns are cleared; this one and the later ones are not yet.
    for (int earlier = 1; earlier < column; ++earlier)
      EXPECT_TRUE(ColumnHolds(earlier, 0)) << "column " << earlier << " at report " << column;
    for (int later = column; later <= kWidth; ++later)
      EXPECT_TRUE(ColumnHolds(later, 9)) << "column " << later << " at report " << column;
  });
  // Columns come once each and in order, 1 to 4, with no call for columns outside the width.
  EXPECT_EQ(columns, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ClearCells, WidthZeroReportsNothingAndClearsNothing) {
  Document document;
  document.SetCell(1, 1, 1, 5);
  document.Geometry().SetWidth(0);
  int reports = 0;
  document.ClearCells([&](int) { ++reports; });
  EXPECT_EQ(reports, 0);
  // The cell keeps its 5: with no columns there is nothing to clear, even though the height and
  // layer count are unchanged.
  EXPECT_EQ(document.Cells().At(1, 1, 1), 5);
}

TEST(ClearCells, FullCapacity) {
  Document document;
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(1000);
  geometry.SetHeight(1000);
  geometry.SetLayerCount(3);
  for (int layer = 1; layer <= 3; ++layer) {
    document.SetCell(1, 1, layer, 1);
    document.SetCell(1000, 1000, layer, 2);
    document.SetCell(500, 700, layer, 3);
  }
  int last_column = 0;
  document.ClearCells([&](int column) { last_column = column; });
  // The last report is column 1000, so the reports reach the full width at this size, and the
  // corner and middle cells of all three layers come back as 0.
  EXPECT_EQ(last_column, 1000);
  for (int layer = 1; layer <= 3; ++layer) {
    EXPECT_EQ(document.Cells().At(1, 1, layer), 0);
    EXPECT_EQ(document.Cells().At(1000, 1000, layer), 0);
    EXPECT_EQ(document.Cells().At(500, 700, layer), 0);
  }
}

TEST(ClearSymbolShapes, ClearsEveryCodesShapesAndKeepsLabels) {
  Document document;
  Label label{};
  label[0] = 'a';
  // A label byte of 0xFF, next to an ordinary letter, shows that labels come back whole.
  label[9] = 0xFF;
  for (int code : {0, 1, 128, 255}) {
    Symbol shapes{};
    // Every field of the first and the last element (indices 0 and 19) is set, so clearing has to
    // reach both ends of each symbol.
    for (int field = 1; field <= kFieldsPerElement; ++field) {
      shapes[0].SetField(field, static_cast<uint8_t>(field));
      shapes[19].SetField(field, static_cast<uint8_t>(200 + field));
    }
    document.SetShapes(code, shapes);
    document.SetLabel(code, label);
  }
  const quint64 before = document.ChangeCount();
  EXPECT_TRUE(document.ClearSymbolShapes());
  EXPECT_GT(document.ChangeCount(), before);
  EXPECT_FALSE(document.Symbols().HasAnyShapeByte());
  // All codes are checked, not only the four that were set, so clearing must leave no shape
  // anywhere and give no other code a label.
  for (int code = 0; code < kCodeCount; ++code) {
    EXPECT_EQ(document.Symbols().Shapes(code), Symbol{}) << "code " << code;
    const bool labelled = code == 0 || code == 1 || code == 128 || code == 255;
    EXPECT_EQ(document.Symbols().LabelOf(code), labelled ? label : Label{}) << "code " << code;
  }
}

TEST(ClearSymbolShapes, OneReservedByteIsEnoughToClear) {
  struct Case {
    int code;
    int element;
    int field;
  };
  // A single set field anywhere, from field 1 of code 0's first element to field 10 of code 255's
  // twentieth, is enough for ClearSymbolShapes to return true.
  const Case cases[] = {{0, 1, 1}, {0, 1, 2}, {255, 20, 10}, {77, 5, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "code " << c.code << " element " << c.element << " field " << c.field);
    Document document;
    Symbol shapes{};
    shapes[c.element - 1].SetField(c.field, 1);
    document.SetShapes(c.code, shapes);
    EXPECT_TRUE(document.ClearSymbolShapes());
    EXPECT_EQ(document.Symbols().Shapes(c.code), Symbol{});
  }
}

TEST(ClearSymbolShapes, NothingToClearReportsFalseAndCountsNothing) {
  Document document;
  Label label{};
  label[0] = 'x';
  document.SetLabel(3, label);  // a label alone is not a shape
  const quint64 before = document.ChangeCount();
  EXPECT_FALSE(document.ClearSymbolShapes());
  // With nothing cleared, the change count stays where it was.
  EXPECT_EQ(document.ChangeCount(), before);
  EXPECT_EQ(document.Symbols().LabelOf(3), label);
}

}  // namespace
}  // namespace kletko
