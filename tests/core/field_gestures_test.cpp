// The field's gestures as sequences of input on a small scene: what each leaves in the cells,
// the selected code, the modified flag and the outline; then the wheel and the zoom.
#include "field_gestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view_zoom.h"

namespace kletko {
namespace {

using Picture = std::vector<std::string>;
// Short names for the modifier sets that the steps press with.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kControl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kControlShift = Qt::ControlModifier | Qt::ShiftModifier;

// A 6 x 4 matrix on layer 2 of 2, shown in a wider 8 x 5 view from column 1, row 1; the
// selected code is 7.
struct GestureScene {
  // Layer 1 is filled with 5 everywhere, so the tests can check that gestures on layer 2, the
  // current layer, leave it alone.
  GestureScene() {
    MatrixGeometry& geometry = document.Geometry();
    geometry.SetWidth(6);
    geometry.SetHeight(4);
    geometry.SetLayerCount(2);
    geometry.SetViewWidth(8);
    geometry.SetViewHeight(5);
    geometry.SetCurrentLayer(2);
    // Each character is the code of one cell of layer 2, rows from top to bottom. Subtracting '0'
    // turns it into the code.
    const Picture start = {"000011", "022011", "000011", "333333"};
    for (int row = 1; row <= 4; ++row) {
      for (int column = 1; column <= 6; ++column) {
        document.SetCell(column, row, 2, static_cast<uint8_t>(start[row - 1][column - 1] - '0'));
        document.SetCell(column, row, 1, 5);
      }
    }
    document.SetSelectedCode(7);
  }

  // Draws layer 2 back as digits in the same form as the starting picture, which works as long as
  // every code is below 10.
  Picture Cells() const {
    Picture picture;
    for (int row = 1; row <= 4; ++row) {
      std::string line;
      for (int column = 1; column <= 6; ++column)
        line += static_cast<char>('0' + document.Cells().At(column, row, 2));
      picture.push_back(line);
    }
    return picture;
  }

  // editing and gestures take the document by reference in their initializers, so the document
  // member must stay declared first.
  Document document;
  CellEditing editing{document};
  FieldGestures gestures{document, editing};
};

// The centre of view cell (column, row), both counted from 1 as the matrix counts them.
QPointF At(double column, double row) {
  // View cell 1 covers 0 to 1 in view coordinates, so its centre is 0.5. A row of -1 gives -1.5,
  // which lies above the view.
  return {column - 0.5, row - 0.5};
}

enum Action { kPress, kMove, kRelease, kKey };
struct Step {
  Action action;
  // Buttons use Qt's values: 1 is left, 2 is right and 4 is middle. A move with 3 means left and
  // right are held together.
  int button;  // a press's or release's button, the buttons a move holds, or a Qt key
  Qt::KeyboardModifiers modifiers;
  QPointF pointer;
};

// Sums over a whole sequence: the number of patches, and whether any step painted or picked.
struct Totals {
  int patches = 0;
  bool painted = false;
  bool picked = false;
};

// Key steps pass the key in the button slot and ignore the pointer. Move takes no modifiers, so
// the modifiers listed on move steps are never passed on.
Totals Play(GestureScene& scene, const std::vector<Step>& steps) {
  Totals totals;
  for (const Step& step : steps) {
    GestureOutcome outcome;
    switch (step.action) {
      case kPress:
        outcome = scene.gestures.Press(step.button, step.modifiers, step.pointer);
        break;
      case kMove:
        outcome = scene.gestures.Move(step.button, step.pointer);
        break;
      case kRelease:
        outcome = scene.gestures.Release(step.button, step.pointer);
        break;
      case kKey:
        outcome = scene.gestures.Key(step.button, step.modifiers);
        break;
    }
    totals.patches += static_cast<int>(outcome.patches.size());
    totals.painted |= outcome.painted;
    totals.picked |= outcome.picked;
  }
  return totals;
}

TEST(FieldGestures, PressesWithModifiersAndTheMiddleButton) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Picture after;
    int patches;  // undo steps the main window records
    bool modified;
    int selected_code;
  };
  // The scene's starting layer 2, used by the cases that expect no change.
  const Picture start = {"000011", "022011", "000011", "333333"};
  // Rectangles run from the press cell to the release cell in any direction and are cut to the 6 ×
  // 4 matrix. In the right-button case, the drag from (6, 4) to a release at row -1 covers columns
  // 3 to 6 of every row. Ctrl fills the region around the pressed cell, so Ctrl at (1, 1) turns
  // its connected zeros into 7. In the last case, the right press at (5, 1) zeroes only that 1 and
  // not the 1s below it, so it paints as part of the stroke instead of filling.
  const Case cases[] = {
      {"shift-drag with the left button: a rectangle of the selected code",
       {{kPress, 1, kShift, At(2, 1)},
        {kMove, 1, kShift, At(3, 2)},
        // Shift let go during the drag: still a rectangle.
        {kMove, 1, kNone, At(4, 3)},
        {kRelease, 1, kNone, At(4, 3)}},
       {"077711", "077711", "077711", "333333"},
       1,
       true,
       7},
      {"shift-drag with the right button, up and left: zeros, cut at the matrix",
       {{kPress, 2, kShift, At(6, 4)},
        {kMove, 2, kShift, At(1, 2)},
        {kRelease, 2, kShift, At(3, -1)}},
       {"000000", "020000", "000000", "330000"},
       1,
       true,
       7},
      {"another button during the drag drops the rectangle",
       {{kPress, 1, kShift, At(1, 1)},
        {kMove, 1, kShift, At(3, 3)},
        {kPress, 2, kNone, At(3, 3)},
        {kMove, 3, kNone, At(4, 3)},
        {kRelease, 2, kNone, At(4, 3)},
        {kMove, 1, kNone, At(5, 3)},
        {kRelease, 1, kNone, At(5, 3)}},
       start,
       0,
       false,
       7},
      {"Esc during the drag drops the rectangle",
       {{kPress, 1, kShift, At(1, 1)},
        {kKey, Qt::Key_Escape, kNone, {}},
        {kMove, 1, kShift, At(2, 1)},
        {kRelease, 1, kShift, At(2, 1)}},
       start,
       0,
       false,
       7},
      {"a rectangle over cells that hold the code already changes nothing",
       {{kPress, 1, kShift, At(6, 1)}, {kRelease, 1, kShift, At(5, 3)}},
       start,
       0,
       false,
       1},
      {"ctrl-click fills the region; the drag after it paints nothing",
       {{kPress, 1, kControl, At(1, 1)},
        {kMove, 1, kControl, At(5, 1)},
        {kMove, 1, kNone, At(6, 4)},
        {kRelease, 1, kNone, At(6, 4)}},
       {"777711", "722711", "777711", "333333"},
       1,
       true,
       7},
      {"ctrl-click with the right button fills with 0",
       {{kPress, 2, kControl, At(2, 4)}, {kRelease, 2, kControl, At(2, 4)}},
       {"000011", "022011", "000011", "000000"},
       1,
       true,
       7},
      {"ctrl-click on a cell that holds the code already",
       {{kPress, 2, kControl, At(1, 1)}, {kRelease, 2, kControl, At(1, 1)}},
       start,
       0,
       false,
       7},
      {"ctrl-shift-click replaces the code everywhere",
       {{kPress, 1, kControlShift, At(6, 2)}, {kRelease, 1, kControlShift, At(6, 2)}},
       {"000077", "022077", "000077", "333333"},
       1,
       true,
       7},
      {"a modified press beyond the matrix does nothing, nor does its drag",
       {{kPress, 1, kShift, At(8, 2)},
        {kMove, 1, kShift, At(2, 2)},
        {kRelease, 1, kShift, At(2, 2)},
        {kPress, 1, kControl, At(7, 1)},
        {kMove, 1, kControl, At(1, 1)},
        {kRelease, 1, kControl, At(1, 1)}},
       start,
       0,
       false,
       7},
      {"a middle click picks the code and changes no cell",
       {{kPress, 4, kNone, At(2, 2)}, {kMove, 4, kNone, At(1, 1)}, {kRelease, 4, kNone, At(1, 1)}},
       start,
       0,
       false,
       2},
      {"a middle click beyond the matrix picks nothing",
       {{kPress, 4, kControl, At(7, 2)}, {kRelease, 4, kControl, At(7, 2)}},
       start,
       0,
       false,
       7},
      {"a plain drag still paints",
       {{kPress, 1, kNone, At(1, 1)}, {kMove, 1, kNone, At(2, 1)}, {kRelease, 1, kNone, At(2, 1)}},
       {"770011", "022011", "000011", "333333"},
       0,
       true,
       7},
      {"a modified press during a stroke belongs to the stroke",
       {{kPress, 1, kNone, At(1, 1)},
        {kPress, 2, kControl, At(5, 1)},
        {kRelease, 2, kNone, At(5, 1)},
        {kRelease, 1, kNone, At(5, 1)}},
       {"700001", "022011", "000011", "333333"},
       0,
       true,
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GestureScene scene;
    // Only the case that expects code 1 starts with 1 selected, so its rectangle over columns 5
    // and 6, rows 1 to 3, finds that every cell already holds the code.
    if (c.selected_code == 1)
      scene.document.SetSelectedCode(1);
    const Totals totals = Play(scene, c.steps);
    EXPECT_EQ(scene.Cells(), c.after);
    EXPECT_EQ(totals.patches, c.patches);
    EXPECT_EQ(scene.document.Modified(), c.modified);
    EXPECT_EQ(int{scene.document.SelectedCode()}, c.selected_code);
    // Picking is reported only for the middle click on a 2, which is the one case whose selected
    // code ends as 2.
    EXPECT_EQ(totals.picked, c.selected_code == 2);
    // Whatever the sequence, it must end with no outline shown and no stroke left open.
    EXPECT_FALSE(scene.gestures.Overlay().rectangle.has_value());
    EXPECT_FALSE(scene.editing.DrawingOnField());
    // Layer 1 was filled with 5 and is not the current layer, so no gesture may reach it.
    for (int row = 1; row <= 4; ++row) {
      for (int column = 1; column <= 6; ++column)
        ASSERT_EQ(scene.document.Cells().At(column, row, 1), 5) << "layer 1 untouched";
    }
  }
}

// CellRect holds a column, row, width and height, so the outline from (2, 2) to (4, 3) is {2, 2,
// 3, 2}.
TEST(FieldGestures, TheOutlineFollowsThePointerCellByCellAndTheView) {
  GestureScene scene;
  FieldGestures& gestures = scene.gestures;
  const quint64 start = gestures.OverlayChangeCount();
  gestures.Press(kLeftButton, kShift, At(2, 2));
  // A Shift press on its own already shows a one-cell outline and raises the overlay counter.
  EXPECT_EQ(gestures.Overlay().rectangle, (CellRect{2, 2, 1, 1}));
  const quint64 pressed = gestures.OverlayChangeCount();
  EXPECT_GT(pressed, start);
  // Within the same cell nothing changes, so the field need not be repainted.
  gestures.Move(kLeftButton, {1.9, 1.9});
  // The point {1.9, 1.9} is still inside view cell (2, 2), which covers 1 to 2 on each axis.
  EXPECT_EQ(gestures.OverlayChangeCount(), pressed);
  gestures.Move(kLeftButton, At(4, 3));
  EXPECT_EQ(gestures.Overlay().rectangle, (CellRect{2, 2, 3, 2}));
  EXPECT_GT(gestures.OverlayChangeCount(), pressed);
  // Beyond the matrix the outline stays cut to it.
  gestures.Move(kLeftButton, At(8, 5));
  // The outline is cut at column 6 and row 4, which gives a width of 5 and a height of 3.
  EXPECT_EQ(gestures.Overlay().rectangle, (CellRect{2, 2, 5, 3}));
  // Nothing is written before the release.
  EXPECT_EQ(scene.Cells(), (Picture{"000011", "022011", "000011", "333333"}));
  // The wheel scrolls the view under a pointer that stays put: the outline follows the cell now
  // under it.
  scene.document.Geometry().SetWidth(20);
  scene.document.Geometry().SetHeight(20);
  gestures.Move(kLeftButton, At(4, 3));
  // One notch down at three lines per notch moves the first row from 1 to 4. View row 3 then lies
  // over matrix row 6, so the outline grows to rows 2 to 6, a height of 5.
  gestures.Wheel({0, -120}, kNone, At(4, 3), 3);
  EXPECT_EQ(scene.document.Geometry().FirstRow(), 4);
  EXPECT_EQ(gestures.Overlay().rectangle, (CellRect{2, 2, 3, 5}));
  // The release writes the selected code 7 over the whole outline, from (2, 2) to (4, 6), and
  // removes the outline.
  gestures.Release(kLeftButton, At(4, 3));
  EXPECT_FALSE(gestures.Overlay().rectangle.has_value());
  EXPECT_EQ(scene.document.Cells().At(4, 6, 2), 7);
  EXPECT_EQ(scene.document.Cells().At(2, 2, 2), 7);
}

// 120 units make one notch, which scrolls lines_per_notch cells. A negative y scrolls down, so the
// first row grows, and a positive x scrolls left. With Shift, vertical deltas scroll columns
// instead of rows.
TEST(FieldGestures, TheWheelScrollsRowsAndWithShiftColumns) {
  struct Case {
    const char* name;
    std::vector<QPoint> deltas;
    Qt::KeyboardModifiers modifiers;
    int lines_per_notch;
    int first_column, first_row;  // from column 10, row 10
  };
  // Partial deltas add up across calls. At three lines per notch, one line is 40 units, so -30
  // then -10 scroll one row while -30 then -9 scroll none, and -120, +80, +40 go down 3, up 2 and
  // up 1. The first row stops at 1 and, in this 50-row matrix, at 50. The wild delta scrolls both
  // axes at once to their ends.
  const Case cases[] = {
      {"a notch down", {{0, -120}}, kNone, 3, 10, 13},
      {"a notch up", {{0, 120}}, kNone, 3, 10, 7},
      {"two notches down, one line a notch", {{0, -120}, {0, -120}}, kNone, 1, 10, 12},
      {"shift: down means right", {{0, -120}}, kShift, 3, 13, 10},
      {"shift: up means left", {{0, 240}}, kShift, 3, 4, 10},
      {"a tilt or a sideways swipe to the left", {{120, 0}}, kNone, 3, 7, 10},
      {"a high-resolution delta of 40 three times",
       {{0, -40}, {0, -40}, {0, -40}},
       kNone,
       3,
       10,
       13},
      {"deltas that add up to one line", {{0, -30}, {0, -10}}, kNone, 3, 10, 11},
      {"too small to scroll a line", {{0, -30}, {0, -9}}, kNone, 3, 10, 10},
      {"back and forth", {{0, -120}, {0, 80}, {0, 40}}, kNone, 3, 10, 10},
      {"stops at the first row", {{0, 120 * 5}}, kNone, 3, 10, 1},
      {"stops at the last row", {{0, -120 * 30}}, kNone, 3, 10, 50},
      {"a wild delta", {{-2000000000, 2000000000}}, kNone, 3, 50, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GestureScene scene;
    MatrixGeometry& geometry = scene.document.Geometry();
    geometry.SetWidth(50);
    geometry.SetHeight(50);
    geometry.SetFirstColumn(10);
    geometry.SetFirstRow(10);
    for (const QPoint& delta : c.deltas) {
      const GestureOutcome outcome =
          scene.gestures.Wheel(delta, c.modifiers, At(2, 2), c.lines_per_notch);
      EXPECT_TRUE(outcome.handled);
      EXPECT_FALSE(outcome.zoomed);
    }
    EXPECT_EQ(geometry.FirstColumn(), c.first_column);
    EXPECT_EQ(geometry.FirstRow(), c.first_row);
    // Scrolling moves only the first cell: the view keeps its width of 8 and the document stays
    // unmodified.
    EXPECT_EQ(geometry.ViewWidth(), 8);
    EXPECT_FALSE(scene.document.Modified());
  }
}

// A direction of 1 steps out to a larger view and -1 steps in to a smaller one, along this ladder
// and never past the limit.
TEST(ViewZoom, OneStepInUndoesOneStepOutAlongTheLadder) {
  const int ladder[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 19, 24, 30, 38};
  for (int limit : {kMaxViewWidth, kMaxViewHeight}) {
    for (int size : ladder) {
      if (size > limit)
        continue;
      SCOPED_TRACE(::testing::Message() << "size " << size << " limit " << limit);
      const int out = NextViewSize(size, 1, limit);
      const int in = NextViewSize(size, -1, limit);
      // Below the limit, stepping out and then back in must land on the starting size. At the
      // limit, a step out stays put.
      if (size < limit) {
        // About a quarter and at least one cell, unless the limit comes first.
        if (out < limit) {
          EXPECT_GE(out - size, std::max(1, size / 5));
        }
        EXPECT_LE(out, limit);
        EXPECT_EQ(NextViewSize(out, -1, limit), size);
      } else {
        EXPECT_EQ(out, size);
      }
      // Stepping in and then back out returns the size, except at 1, the smallest size, where a
      // step in stays 1.
      if (size > 1)
        EXPECT_EQ(NextViewSize(in, 1, limit), size);
      else
        EXPECT_EQ(in, 1);
    }
    // The limit itself, off the ladder for the width, steps in and back out too.
    EXPECT_EQ(NextViewSize(NextViewSize(limit, -1, limit), 1, limit), limit);
  }
  // A size from the dimensions dialog that lies between two steps goes to the next one.
  EXPECT_EQ(NextViewSize(17, 1, 40), 19);
  EXPECT_EQ(NextViewSize(17, -1, 40), 15);
}

// ZoomView changes the view size by one step and moves the first cell so that the cell under the
// anchor stays there, as far as the scroll range allows. In "out about the centre", the anchor (5,
// 5) lies on cell (55, 45). Scaled by 12 / 10 it becomes (6, 6), so the first cell becomes (55 -
// 6, 45 - 6) = (49, 39).
TEST(ViewZoom, KeepsTheCellUnderTheAnchorWhereTheScrollRangeAllows) {
  struct Case {
    const char* name;
    int first_column, first_row, view_width, view_height;
    int direction;
    QPointF anchor;
    int new_first_column, new_first_row, new_width, new_height;
  };
  const Case cases[] = {
      // Cell (50 + 7, 40 + 2) under the pointer; in a 12 x 12 view the same place on the screen
      // is (9.0, 3.0), the corner of view cell (9, 3): the first cell moves to (48, 39).
      {"out under the pointer", 50, 40, 10, 10, 1, {7.5, 2.5}, 48, 39, 12, 12},
      {"in under the pointer", 48, 39, 12, 12, -1, {9.0, 3.0}, 50, 40, 10, 10},
      {"out about the centre", 50, 40, 10, 10, 1, {5.0, 5.0}, 49, 39, 12, 12},
      {"in about the centre", 49, 39, 12, 12, -1, {6.0, 6.0}, 50, 40, 10, 10},
      {"out at the top left corner: the range stops it", 1, 1, 10, 10, 1, {9.5, 9.5}, 1, 1, 12, 12},
      {"both at their limits", 50, 40, 40, 30, 1, {9.5, 9.5}, 50, 40, 40, 30},
      {"the height at its limit, the width goes on", 50, 40, 30, 30, 1, {0.0, 0.0}, 50, 40, 38, 30},
      {"the smallest view", 50, 40, 1, 1, -1, {0.5, 0.5}, 50, 40, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatrixGeometry geometry;
    geometry.SetWidth(100);
    geometry.SetHeight(100);
    geometry.SetViewWidth(c.view_width);
    geometry.SetViewHeight(c.view_height);
    geometry.SetFirstColumn(c.first_column);
    geometry.SetFirstRow(c.first_row);
    const bool changed = ZoomView(geometry, c.direction, c.anchor);
    // The table expects true only when the width or height changed. "Both at their limits" and
    // "the smallest view" change neither, so they return false.
    EXPECT_EQ(changed, c.new_width != c.view_width || c.new_height != c.view_height);
    EXPECT_EQ(geometry.ViewWidth(), c.new_width);
    EXPECT_EQ(geometry.ViewHeight(), c.new_height);
    EXPECT_EQ(geometry.FirstColumn(), c.new_first_column);
    EXPECT_EQ(geometry.FirstRow(), c.new_first_row);
  }
}

// A 100 × 100 matrix with a 10 × 10 view at (50, 50) lets the view zoom either way without
// reaching an edge.
TEST(FieldGestures, CtrlWheelAndCtrlPlusMinusZoomWithoutMarkingTheDocument) {
  GestureScene scene;
  MatrixGeometry& geometry = scene.document.Geometry();
  geometry.SetWidth(100);
  geometry.SetHeight(100);
  geometry.SetViewWidth(10);
  geometry.SetViewHeight(10);
  geometry.SetFirstColumn(50);
  geometry.SetFirstRow(50);
  FieldGestures& gestures = scene.gestures;
  // Down zooms out; the cell under the pointer (57, 52) stays under it.
  EXPECT_TRUE(gestures.Wheel({0, -120}, kControl, {7.5, 2.5}, 3).zoomed);
  EXPECT_EQ(geometry.ViewWidth(), 12);
  // In the new 12-cell view, the pointer's place is the old position scaled by 12 / 10, which is
  // (9.0, 3.0). The cell there is still (50 + 7, 50 + 2).
  EXPECT_EQ(CellUnderPointer(geometry, 7.5 * 12 / 10, 2.5 * 12 / 10).column, 57);
  EXPECT_EQ(CellUnderPointer(geometry, 7.5 * 12 / 10, 2.5 * 12 / 10).row, 52);
  // A high-resolution wheel zooms once its deltas make a notch; up zooms back in.
  EXPECT_FALSE(gestures.Wheel({0, 60}, kControl, {9.0, 3.0}, 3).zoomed);
  // Two half notches of 60 make one notch up, which zooms back to 10 about (9.0, 3.0) and puts the
  // first cell back at (50, 50).
  EXPECT_TRUE(gestures.Wheel({0, 60}, kControl, {9.0, 3.0}, 3).zoomed);
  EXPECT_EQ(geometry.ViewWidth(), 10);
  EXPECT_EQ(geometry.FirstColumn(), 50);
  EXPECT_EQ(geometry.FirstRow(), 50);
  // Two notches at once are two steps.
  EXPECT_TRUE(gestures.Wheel({0, -240}, kControl, {5.0, 5.0}, 3).zoomed);
  // A delta of -240 is two notches down: 10 steps out to 12, then 12 steps out to 15.
  EXPECT_EQ(geometry.ViewWidth(), 15);
  struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    int view_width;  // after the key, from 10
    bool handled;
  };
  // Ctrl with Plus or Equal, including Plus with Shift or from the keypad, zooms in from 10 to 8,
  // and Ctrl with Minus zooms out to 12. Without Ctrl, or Esc with no rectangle, the key is left
  // unhandled.
  const KeyCase keys[] = {
      {Qt::Key_Plus, kControl, 8, true},
      {Qt::Key_Plus, kControlShift, 8, true},
      {Qt::Key_Plus, kControl | Qt::KeypadModifier, 8, true},
      {Qt::Key_Equal, kControl, 8, true},
      {Qt::Key_Minus, kControl, 12, true},
      {Qt::Key_Minus, kNone, 10, false},
      {Qt::Key_Plus, kNone, 10, false},
      {Qt::Key_Escape, kNone, 10, false},  // no rectangle to drop
  };
  for (const KeyCase& k : keys) {
    SCOPED_TRACE(k.key);
    // Each key starts from the same 10 × 10 view at column 50, so the centre column is 50 + 10 / 2
    // = 55. A width of 8 then puts the first column at 51, and a width of 12 puts it at 49.
    geometry.SetViewWidth(10);
    geometry.SetViewHeight(10);
    geometry.SetFirstColumn(50);
    const GestureOutcome outcome = gestures.Key(k.key, k.modifiers);
    EXPECT_EQ(outcome.handled, k.handled);
    EXPECT_EQ(outcome.zoomed, k.view_width != 10);
    EXPECT_EQ(geometry.ViewWidth(), k.view_width);
    EXPECT_EQ(geometry.ViewHeight(), k.view_width);
    // The centre stays: the cell at the middle of the old view is at the middle of the new one.
    EXPECT_EQ(geometry.FirstColumn() + k.view_width / 2, 55);
  }
  // Zooming changes only the view and never sets the modified flag.
  EXPECT_FALSE(scene.document.Modified());
}

}  // namespace
}  // namespace kletko
