// Finding the cells of a code on a layer: row order, the wrap at either end, the place among the
// code's cells, "not found", and places and layers outside the matrix.
#include "code_find.h"

#include <gtest/gtest.h>

#include <optional>

namespace kletko {
namespace {

// A 6 x 4 matrix of two layers; code 5 on layer 1 at (2,1), (6,1), (1,3) and (4,4); on layer 2
// only at (3,2).
class CodeFindTest : public testing::Test {
 protected:
  CodeFindTest() {
    MatrixGeometry& geometry = document_.Geometry();
    geometry.SetWidth(6);
    geometry.SetHeight(4);
    geometry.SetLayerCount(2);
    for (const auto& [column, row] : {std::pair{2, 1}, {6, 1}, {1, 3}, {4, 4}})
      document_.SetCell(column, row, 1, 5);
    document_.SetCell(3, 2, 2, 5);
    // Beyond the width, in the same store row: never found.
    document_.SetCell(7, 2, 1, 5);
  }

  Document document_;
};

TEST_F(CodeFindTest, GoesInRowOrderAndWrapsAtEitherEnd) {
  constexpr auto kForward = FindDirection::Forward;
  constexpr auto kBackward = FindDirection::Backward;
  struct Case {
    CellPosition from;
    FindDirection direction;
    FoundCell expected;
  };
  const Case cases[] = {
      {{1, 1}, kForward, {2, 1, 1, 4}},
      {{2, 1}, kForward, {6, 1, 2, 4}},  // the cell itself is passed over
      {{6, 1}, kForward, {1, 3, 3, 4}},  // across two rows and past the store's row end
      {{1, 3}, kForward, {4, 4, 4, 4}},
      {{4, 4}, kForward, {2, 1, 1, 4}},  // wraps to the start
      {{6, 4}, kForward, {2, 1, 1, 4}},
      {{4, 4}, kBackward, {1, 3, 3, 4}},
      {{1, 3}, kBackward, {6, 1, 2, 4}},
      {{2, 1}, kBackward, {4, 4, 4, 4}},  // wraps to the end
      {{1, 1}, kBackward, {4, 4, 4, 4}},
      {{5, 4}, kBackward, {4, 4, 4, 4}},
      // Places outside the matrix are taken as the nearest cell.
      {{0, -3}, kForward, {2, 1, 1, 4}},
      {{99, 99}, kForward, {2, 1, 1, 4}},
      {{99, 2}, kBackward, {6, 1, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.column << "," << c.from.row << " "
                                    << (c.direction == kForward ? "forward" : "backward"));
    EXPECT_EQ(FindCode(document_, 1, 5, c.from, c.direction), c.expected);
  }
}

TEST_F(CodeFindTest, TheOnlyCellIsFoundFromItselfAfterTheWrap) {
  for (const FindDirection direction : {FindDirection::Forward, FindDirection::Backward}) {
    EXPECT_EQ(FindCode(document_, 2, 5, {3, 2}, direction), (FoundCell{3, 2, 1, 1}));
    EXPECT_EQ(FindCode(document_, 2, 5, {1, 1}, direction), (FoundCell{3, 2, 1, 1}));
  }
}

TEST_F(CodeFindTest, NothingWhenTheLayerHoldsNoSuchCellOrIsNotTheMatrixs) {
  EXPECT_EQ(FindCode(document_, 1, 6, {1, 1}, FindDirection::Forward), std::nullopt);
  EXPECT_EQ(FindCode(document_, 3, 0, {1, 1}, FindDirection::Forward), std::nullopt);
  EXPECT_EQ(FindCode(document_, 0, 0, {1, 1}, FindDirection::Backward), std::nullopt);
  EXPECT_EQ(FindFirstCode(document_, 2, 6), std::nullopt);
  document_.Geometry().SetWidth(0);
  EXPECT_EQ(FindCode(document_, 1, 0, {1, 1}, FindDirection::Forward), std::nullopt);
}

TEST_F(CodeFindTest, TheFirstCellIsTheFirstInRowOrder) {
  EXPECT_EQ(FindFirstCode(document_, 1, 5), (FoundCell{2, 1, 1, 4}));
  EXPECT_EQ(FindFirstCode(document_, 1, 0), (FoundCell{1, 1, 1, 24 - 4}));
  EXPECT_EQ(FindFirstCode(document_, 2, 5), (FoundCell{3, 2, 1, 1}));
}

TEST(CodeFindLargest, FindsTheLastCellOfAFullLayer) {
  Document document;
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(kMaxColumns);
  geometry.SetHeight(kMaxRows);
  geometry.SetLayerCount(3);
  document.SetCell(kMaxColumns, kMaxRows, 2, 1);
  const FoundCell last{kMaxColumns, kMaxRows, 1, 1};
  EXPECT_EQ(FindCode(document, 2, 1, {1, 1}, FindDirection::Forward), last);
  EXPECT_EQ(FindCode(document, 2, 1, {1, 1}, FindDirection::Backward), last);
  EXPECT_EQ(FindCode(document, 2, 0, {kMaxColumns - 1, kMaxRows}, FindDirection::Forward),
            (FoundCell{1, 1, 1, kMaxColumns * kMaxRows - 1}));
}

}  // namespace
}  // namespace kletko
