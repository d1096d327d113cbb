/*
 * Tests NavigateByKey on a MatrixGeometry. The arrow keys move the first column or row by one, and
 * Page Up and Page Down move the current layer by one toward 1 or toward the layer count. Every
 * step stops at 1 or at the dimension. Any other key value leaves the geometry and its ChangeCount
 * untouched.
 */
#include <gtest/gtest.h>

#include "cell_editing.h"

namespace kletko {
namespace {

// The defaulted comparison lets EXPECT_EQ compare whole positions.
struct Position {
  int column, row, layer;
  bool operator==(const Position&) const = default;
};

// gtest finds this through argument-dependent lookup. It prints positions as column,row,layer in
// failures and in the PrintToString trace below.
void PrintTo(const Position& p, std::ostream* os) {
  *os << p.column << "," << p.row << "," << p.layer;
}

Position PositionOf(const MatrixGeometry& geometry) {
  return {geometry.FirstColumn(), geometry.FirstRow(), geometry.CurrentLayer()};
}

// The edges: Page Up on layer 1 and Page Down on the top layer stay put, and so does either key
// with one layer. Left at column 1 and Right at column 20 also stay put, so the first column can
// reach the full width of 20 even though the view is 10 wide.
TEST(NavigateByKey, MovesOneStepWithinLimits) {
  struct Case {
    int layer_count;
    Position from;
    int key;
    Position to;
  };
  // The matrix is 20 x 15.
  const Case cases[] = {
      {3, {5, 5, 1}, kKeyPageUp, {5, 5, 1}},   {3, {5, 5, 2}, kKeyPageUp, {5, 5, 1}},
      {3, {5, 5, 3}, kKeyPageUp, {5, 5, 2}},   {3, {5, 5, 1}, kKeyPageDown, {5, 5, 2}},
      {3, {5, 5, 2}, kKeyPageDown, {5, 5, 3}}, {3, {5, 5, 3}, kKeyPageDown, {5, 5, 3}},
      {1, {5, 5, 1}, kKeyPageUp, {5, 5, 1}},   {1, {5, 5, 1}, kKeyPageDown, {5, 5, 1}},
      {2, {5, 5, 2}, kKeyPageDown, {5, 5, 2}}, {3, {1, 5, 2}, kKeyLeft, {1, 5, 2}},
      {3, {2, 5, 2}, kKeyLeft, {1, 5, 2}},     {3, {20, 5, 2}, kKeyLeft, {19, 5, 2}},
      {3, {5, 1, 2}, kKeyUp, {5, 1, 2}},       {3, {5, 2, 2}, kKeyUp, {5, 1, 2}},
      {3, {5, 15, 2}, kKeyUp, {5, 14, 2}},     {3, {1, 5, 2}, kKeyRight, {2, 5, 2}},
      {3, {19, 5, 2}, kKeyRight, {20, 5, 2}},  {3, {20, 5, 2}, kKeyRight, {20, 5, 2}},
      {3, {5, 1, 2}, kKeyDown, {5, 2, 2}},     {3, {5, 14, 2}, kKeyDown, {5, 15, 2}},
      {3, {5, 15, 2}, kKeyDown, {5, 15, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "key " << c.key << " from " << ::testing::PrintToString(c.from) << " with "
                 << c.layer_count << " layers");
    MatrixGeometry geometry;
    geometry.ResetToStartUp();
    geometry.SetWidth(20);
    geometry.SetHeight(15);
    geometry.SetLayerCount(c.layer_count);
    geometry.SetFirstColumn(c.from.column);
    geometry.SetFirstRow(c.from.row);
    geometry.SetCurrentLayer(c.from.layer);
    // Stops the case if the setters did not reach the starting position, since every later check
    // depends on it.
    ASSERT_EQ(PositionOf(geometry), c.from);
    int view_moves = 0;
    QObject::connect(&geometry, &MatrixGeometry::ViewPositionChanged, [&] { ++view_moves; });

    NavigateByKey(geometry, c.key);

    EXPECT_EQ(PositionOf(geometry), c.to);
    // The view read-out follows the column and row, not the layer.
    const bool view_moved = c.to.column != c.from.column || c.to.row != c.from.row;
    // Exactly one ViewPositionChanged when column or row moved. Layer moves and presses blocked at
    // an edge give none.
    EXPECT_EQ(view_moves, view_moved ? 1 : 0);
    EXPECT_EQ(geometry.Width(), 20);
    EXPECT_EQ(geometry.Height(), 15);
    EXPECT_EQ(geometry.LayerCount(), c.layer_count);
  }
}

TEST(NavigateByKey, OtherKeysDoNothing) {
  // The near misses 0x10000 + kKeyLeft and -kKeyRight show that a key is matched only by its exact
  // value.
  for (int key : {0, 8, 13, 27, 32, 35, 36, 41, 45, 46, 65, 97, 0x10000 + kKeyLeft, -kKeyRight}) {
    SCOPED_TRACE(::testing::Message() << "key " << key);
    MatrixGeometry geometry;
    geometry.ResetToStartUp();
    geometry.SetLayerCount(3);
    geometry.SetFirstColumn(5);
    geometry.SetFirstRow(5);
    geometry.SetCurrentLayer(2);
    const quint64 before = geometry.ChangeCount();
    NavigateByKey(geometry, key);
    EXPECT_EQ(PositionOf(geometry), (Position{5, 5, 2}));
    // An unchanged ChangeCount shows that nothing at all changed, not just the position.
    EXPECT_EQ(geometry.ChangeCount(), before);
  }
}

// On the start-up width of 10, thirty Right presses stop at column 10, where one column shows.
// Thirty Left presses return to 1.
TEST(NavigateByKey, RightArrowScrollsUntilOneColumnShows) {
  MatrixGeometry geometry;
  geometry.ResetToStartUp();
  for (int i = 0; i < 30; ++i)
    NavigateByKey(geometry, kKeyRight);
  EXPECT_EQ(geometry.FirstColumn(), 10);
  for (int i = 0; i < 30; ++i)
    NavigateByKey(geometry, kKeyLeft);
  EXPECT_EQ(geometry.FirstColumn(), 1);
}

}  // namespace
}  // namespace kletko
