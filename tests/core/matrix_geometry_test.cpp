/*
 * Tests MatrixGeometry, which keeps the matrix size and the view position on three ScrollAxis
 * objects: Columns, Rows and Layers. Width, height and layer count set each axis maximum, capped
 * at 1000, 1000 and 3, and negatives become 0. First column, first row and current layer are the
 * axis values, held between 1 and that maximum. Lowering a dimension pulls its position down with
 * it. Changed and ChangeCount move once per real change, and ViewPositionChanged fires only when
 * the first column or row moves, after the new value is stored.
 */
#include "matrix_geometry.h"

#include <gtest/gtest.h>

#include <functional>

namespace kletko {
namespace {

// Returns the geometry it was given, so a test can reset and use it in one expression. Most tests
// start here, so their expected numbers count from 10 x 10 with one layer.
MatrixGeometry& StartUp(MatrixGeometry& geometry) {
  geometry.ResetToStartUp();
  return geometry;
}

// Start-up is a 10 x 10 matrix of one layer, with a 10 x 10 view at column 1, row 1, layer 1.
// Every axis has minimum 1 and small change 1, and the layer axis also has large change 1.
TEST(MatrixGeometry, StartUpValues) {
  MatrixGeometry geometry;
  StartUp(geometry);
  EXPECT_EQ(geometry.Width(), 10);
  EXPECT_EQ(geometry.Height(), 10);
  EXPECT_EQ(geometry.LayerCount(), 1);
  EXPECT_EQ(geometry.ViewWidth(), 10);
  EXPECT_EQ(geometry.ViewHeight(), 10);
  EXPECT_EQ(geometry.FirstColumn(), 1);
  EXPECT_EQ(geometry.FirstRow(), 1);
  EXPECT_EQ(geometry.CurrentLayer(), 1);
  for (const ScrollAxis* axis : {&geometry.Columns(), &geometry.Rows(), &geometry.Layers()}) {
    EXPECT_EQ(axis->Minimum(), 1);
    EXPECT_EQ(axis->SmallChange(), 1);
  }
  EXPECT_EQ(geometry.Layers().LargeChange(), 1);
}

// Each setter first moves its value away from start-up. The axes are then compared whole with a
// freshly reset geometry, so any axis field that Reset missed would show, not only the getters
// tested above.
TEST(MatrixGeometry, ResetRestoresStartUpFromAnyState) {
  MatrixGeometry geometry;
  geometry.SetWidth(300);
  geometry.SetHeight(200);
  geometry.SetLayerCount(3);
  geometry.SetViewWidth(40);
  geometry.SetViewHeight(30);
  geometry.SetFirstColumn(250);
  geometry.SetFirstRow(150);
  geometry.SetCurrentLayer(3);
  geometry.ResetToStartUp();
  MatrixGeometry fresh;
  fresh.ResetToStartUp();
  EXPECT_EQ(geometry.Columns(), fresh.Columns());
  EXPECT_EQ(geometry.Rows(), fresh.Rows());
  EXPECT_EQ(geometry.Layers(), fresh.Layers());
}

// Width 20 to 5 with first column 8 pulls the column to 5. Height 20 to 15 leaves first row 12,
// since 12 still fits. Layers 3 to 2 pulls current layer 3 down to 2.
TEST(MatrixGeometry, LoweredDimensionPullsPositionDown) {
  MatrixGeometry geometry;
  StartUp(geometry);
  geometry.SetWidth(20);
  geometry.SetHeight(20);
  geometry.SetLayerCount(3);
  geometry.SetFirstColumn(8);
  geometry.SetFirstRow(12);
  geometry.SetCurrentLayer(3);

  geometry.SetWidth(5);
  geometry.SetHeight(15);
  geometry.SetLayerCount(2);
  EXPECT_EQ(geometry.FirstColumn(), 5);
  EXPECT_EQ(geometry.FirstRow(), 12);
  EXPECT_EQ(geometry.CurrentLayer(), 2);
  // The view size is not a position and stays.
  EXPECT_EQ(geometry.ViewWidth(), 10);
}

// An axis minimum stays 1 when its maximum drops to 0, so every position is held at 1. Later
// requests of 3 and 2 are clamped back to 1 too.
TEST(MatrixGeometry, ZeroDimensionsKeepPositionsAtOne) {
  MatrixGeometry geometry;
  StartUp(geometry);
  geometry.SetFirstColumn(7);
  geometry.SetFirstRow(4);
  geometry.SetWidth(0);
  geometry.SetHeight(0);
  geometry.SetLayerCount(0);
  EXPECT_EQ(geometry.Width(), 0);
  EXPECT_EQ(geometry.Height(), 0);
  EXPECT_EQ(geometry.LayerCount(), 0);
  EXPECT_EQ(geometry.FirstColumn(), 1);
  EXPECT_EQ(geometry.FirstRow(), 1);
  EXPECT_EQ(geometry.CurrentLayer(), 1);
  geometry.SetFirstColumn(3);
  geometry.SetCurrentLayer(2);
  EXPECT_EQ(geometry.FirstColumn(), 1);
  EXPECT_EQ(geometry.CurrentLayer(), 1);
}

// Each case builds a fresh start-up geometry, so one clamp cannot leak into the next. The getters
// are member-function pointers wrapped in std::function.
TEST(MatrixGeometry, DimensionsAreClampedToCapacity) {
  struct Case {
    const char* name;
    std::function<void(MatrixGeometry&)> set;
    std::function<int(const MatrixGeometry&)> get;
    int expected;
  };
  const Case cases[] = {
      {"width 1000", [](MatrixGeometry& g) { g.SetWidth(1000); }, &MatrixGeometry::Width, 1000},
      {"width 1001", [](MatrixGeometry& g) { g.SetWidth(1001); }, &MatrixGeometry::Width, 1000},
      {"width 65535", [](MatrixGeometry& g) { g.SetWidth(65535); }, &MatrixGeometry::Width, 1000},
      {"width -4", [](MatrixGeometry& g) { g.SetWidth(-4); }, &MatrixGeometry::Width, 0},
      {"height 1000", [](MatrixGeometry& g) { g.SetHeight(1000); }, &MatrixGeometry::Height, 1000},
      {"height 1001", [](MatrixGeometry& g) { g.SetHeight(1001); }, &MatrixGeometry::Height, 1000},
      {"height -1", [](MatrixGeometry& g) { g.SetHeight(-1); }, &MatrixGeometry::Height, 0},
      {"layers 3", [](MatrixGeometry& g) { g.SetLayerCount(3); }, &MatrixGeometry::LayerCount, 3},
      {"layers 4", [](MatrixGeometry& g) { g.SetLayerCount(4); }, &MatrixGeometry::LayerCount, 3},
      {"layers 255", [](MatrixGeometry& g) { g.SetLayerCount(255); }, &MatrixGeometry::LayerCount,
       3},
      {"layers -2", [](MatrixGeometry& g) { g.SetLayerCount(-2); }, &MatrixGeometry::LayerCount, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatrixGeometry geometry;
    StartUp(geometry);
    c.set(geometry);
    EXPECT_EQ(c.get(geometry), c.expected);
  }
}

// The position is clamped against the capped dimension, not the requested one. Width 5000 becomes
// 1000, so column 5000 gives 1000; layers 9 becomes 3, so layer 9 gives 3.
TEST(MatrixGeometry, PositionCannotPassClampedDimension) {
  MatrixGeometry geometry;
  StartUp(geometry);
  geometry.SetWidth(5000);
  geometry.SetFirstColumn(5000);
  geometry.SetLayerCount(9);
  geometry.SetCurrentLayer(9);
  EXPECT_EQ(geometry.FirstColumn(), 1000);
  EXPECT_EQ(geometry.CurrentLayer(), 3);
}

// Counts the geometry's signals while a change runs.
struct SignalCounter {
  // The lambdas capture this, so the counter must stay where it was built until the change is
  // done. It is built after the setup step, so setup signals are not counted.
  explicit SignalCounter(MatrixGeometry& geometry) {
    QObject::connect(&geometry, &MatrixGeometry::Changed, [this] { ++changed; });
    QObject::connect(&geometry, &MatrixGeometry::ViewPositionChanged, [this] { ++moved; });
  }
  int changed = 0;
  int moved = 0;
};

// "width over capacity twice": 1000 then 1200, which is capped to 1000 again, is no change. "width
// below first column": column 8 is pulled to 5, giving one Changed and one ViewPositionChanged,
// not two Changed. "layer within one layer": layer 2 is clamped to 1, the value it already had, so
// no signal. A layer change raises Changed but not ViewPositionChanged. Reset after several moves
// still gives one of each.
TEST(MatrixGeometry, SignalsAndCountFollowRealChangesOnly) {
  struct Case {
    const char* name;
    std::function<void(MatrixGeometry&)> setup;
    std::function<void(MatrixGeometry&)> change;
    int changed;  // Changed signals and ChangeCount steps
    int moved;    // ViewPositionChanged signals
  };
  const auto none = [](MatrixGeometry&) {};
  const auto wide = [](MatrixGeometry& g) {
    g.SetWidth(20);
    g.SetHeight(20);
    g.SetLayerCount(3);
    g.SetFirstColumn(8);
    g.SetFirstRow(6);
  };
  const Case cases[] = {
      {"same width", none, [](MatrixGeometry& g) { g.SetWidth(10); }, 0, 0},
      {"wider", none, [](MatrixGeometry& g) { g.SetWidth(20); }, 1, 0},
      {"width over capacity twice", [](MatrixGeometry& g) { g.SetWidth(1000); },
       [](MatrixGeometry& g) { g.SetWidth(1200); }, 0, 0},
      {"taller", none, [](MatrixGeometry& g) { g.SetHeight(30); }, 1, 0},
      {"more layers", none, [](MatrixGeometry& g) { g.SetLayerCount(2); }, 1, 0},
      {"width below first column", wide, [](MatrixGeometry& g) { g.SetWidth(5); }, 1, 1},
      {"height below first row", wide, [](MatrixGeometry& g) { g.SetHeight(2); }, 1, 1},
      {"width above first column", wide, [](MatrixGeometry& g) { g.SetWidth(9); }, 1, 0},
      {"same view width", none, [](MatrixGeometry& g) { g.SetViewWidth(10); }, 0, 0},
      {"view width", none, [](MatrixGeometry& g) { g.SetViewWidth(40); }, 1, 0},
      {"view height", none, [](MatrixGeometry& g) { g.SetViewHeight(30); }, 1, 0},
      {"same first column", none, [](MatrixGeometry& g) { g.SetFirstColumn(1); }, 0, 0},
      {"first column", none, [](MatrixGeometry& g) { g.SetFirstColumn(4); }, 1, 1},
      {"first column beyond width, already at it", [](MatrixGeometry& g) { g.SetFirstColumn(10); },
       [](MatrixGeometry& g) { g.SetFirstColumn(11); }, 0, 0},
      {"first row", none, [](MatrixGeometry& g) { g.SetFirstRow(10); }, 1, 1},
      {"first row below one", none, [](MatrixGeometry& g) { g.SetFirstRow(0); }, 0, 0},
      {"layer within one layer", none, [](MatrixGeometry& g) { g.SetCurrentLayer(2); }, 0, 0},
      {"layer", wide, [](MatrixGeometry& g) { g.SetCurrentLayer(3); }, 1, 0},
      {"reset at start-up", none, [](MatrixGeometry& g) { g.ResetToStartUp(); }, 0, 0},
      {"reset after moves", wide, [](MatrixGeometry& g) { g.ResetToStartUp(); }, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatrixGeometry geometry;
    StartUp(geometry);
    c.setup(geometry);
    // Read before the counter is connected and before the change runs, so the difference counts
    // only the change under test.
    const quint64 count_before = geometry.ChangeCount();
    SignalCounter counter(geometry);
    c.change(geometry);
    EXPECT_EQ(counter.changed, c.changed);
    EXPECT_EQ(counter.moved, c.moved);
    EXPECT_EQ(geometry.ChangeCount() - count_before, static_cast<quint64>(c.changed));
  }
}

// Width 20 lets first column 12 stand. Width 7 then pulls it to 7, and the handler reads 7, not
// 12, so the signal fires after the new value is stored.
TEST(MatrixGeometry, ListenersSeeTheNewPosition) {
  MatrixGeometry geometry;
  StartUp(geometry);
  geometry.SetWidth(20);
  geometry.SetFirstColumn(12);
  int seen_column = 0;
  QObject::connect(&geometry, &MatrixGeometry::ViewPositionChanged,
                   [&] { seen_column = geometry.FirstColumn(); });
  geometry.SetWidth(7);
  EXPECT_EQ(seen_column, 7);
}

}  // namespace
}  // namespace kletko
