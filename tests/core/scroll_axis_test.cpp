/*
 * Tests ScrollAxis: minimum, maximum, value, and small and large change. SetMaximum, SetMinimum
 * and SetValue keep the value between minimum and maximum, with the minimum winning when the
 * maximum is below it, and return whether the value moved. The change sizes never touch the value.
 */
#include "scroll_axis.h"

#include <gtest/gtest.h>

namespace kletko {
namespace {

TEST(ScrollAxis, StartsAtOneWithUnitChanges) {
  const ScrollAxis axis;
  EXPECT_EQ(axis.Minimum(), 1);
  EXPECT_EQ(axis.Maximum(), 1);
  EXPECT_EQ(axis.Value(), 1);
  EXPECT_EQ(axis.SmallChange(), 1);
  EXPECT_EQ(axis.LargeChange(), 1);
}

// From value 8 on 1..10, a new maximum of 5 moves it to 5. A maximum of 0 or -3 is stored as
// given, yet the value stops at 1.
TEST(ScrollAxis, NewMaximumPullsValueIntoRange) {
  struct Case {
    int value;
    int maximum;
    int expected_value;
    bool expected_moved;
  };
  const Case cases[] = {
      {8, 5, 5, true},    // below the position: the position follows
      {5, 5, 5, false},   // exactly the position
      {3, 5, 3, false},   // above the position
      {8, 20, 8, false},  // growing never moves it
      {8, 0, 1, true},    // a maximum of 0 keeps the minimum
      {1, 0, 1, false},  {8, -3, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "value " << c.value << ", new maximum " << c.maximum);
    ScrollAxis axis;
    axis.SetMaximum(10);
    axis.SetValue(c.value);
    EXPECT_EQ(axis.SetMaximum(c.maximum), c.expected_moved);
    EXPECT_EQ(axis.Maximum(), c.maximum);
    EXPECT_EQ(axis.Minimum(), 1);
    EXPECT_EQ(axis.Value(), c.expected_value);
  }
}

// From 4: a request of 11 stops at 10 and one of -5 stops at 1, and both report a move. A request
// of 4 reports none.
TEST(ScrollAxis, ValueIsKeptWithinRange) {
  struct Case {
    int requested;
    int expected_value;
    bool expected_moved;
  };
  // The axis stands at 4 of 1..10.
  const Case cases[] = {
      {7, 7, true}, {4, 4, false}, {10, 10, true}, {11, 10, true},
      {1, 1, true}, {0, 1, true},  {-5, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "requested " << c.requested);
    ScrollAxis axis;
    axis.SetMaximum(10);
    axis.SetValue(4);
    EXPECT_EQ(axis.SetValue(c.requested), c.expected_moved);
    EXPECT_EQ(axis.Value(), c.expected_value);
  }
}

// SetValue(5) returns false because the value stays at 1. Once the maximum is 6, the same request
// moves it.
TEST(ScrollAxis, MaximumZeroHoldsValueAtOne) {
  ScrollAxis axis;
  axis.SetMaximum(0);
  EXPECT_FALSE(axis.SetValue(5));
  EXPECT_EQ(axis.Value(), 1);
  EXPECT_EQ(axis.Minimum(), 1);
  EXPECT_EQ(axis.Maximum(), 0);
  // A later maximum lets the value move again.
  axis.SetMaximum(6);
  EXPECT_TRUE(axis.SetValue(5));
  EXPECT_EQ(axis.Value(), 5);
}

// The value does not return to 8: 8 is pulled to 5, and raising the maximum to 20 leaves it there.
TEST(ScrollAxis, ShrinkAndGrowLeavesValueAtTheLowerMaximum) {
  ScrollAxis axis;
  axis.SetMaximum(20);
  axis.SetValue(8);
  axis.SetMaximum(5);
  axis.SetMaximum(20);
  EXPECT_EQ(axis.Value(), 5);
}

// Minimum 3 lifts the value from 1 to 3 and reports a move. Lowering it to 2 leaves 3 and reports
// none.
TEST(ScrollAxis, RaisingMinimumRaisesValue) {
  ScrollAxis axis;
  axis.SetMaximum(10);
  EXPECT_TRUE(axis.SetMinimum(3));
  EXPECT_EQ(axis.Value(), 3);
  EXPECT_FALSE(axis.SetMinimum(2));
  EXPECT_EQ(axis.Value(), 3);
}

// A large change of 40 is kept even though it exceeds the maximum of 10.
TEST(ScrollAxis, ChangesDoNotMoveValue) {
  ScrollAxis axis;
  axis.SetMaximum(10);
  axis.SetValue(6);
  axis.SetSmallChange(3);
  axis.SetLargeChange(40);
  EXPECT_EQ(axis.SmallChange(), 3);
  EXPECT_EQ(axis.LargeChange(), 40);
  EXPECT_EQ(axis.Value(), 6);
}

}  // namespace
}  // namespace kletko
