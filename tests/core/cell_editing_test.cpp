/*
 * Checks CellEditing, which turns presses and moves at fractional positions in the view into
 * writes on the document's current layer. The left button writes the selected code, the right
 * button writes 0 and the middle button writes nothing; positions are rounded down to cells
 * counted from the view's first column and row. A press starts a drag wherever it lands, moves
 * paint only during a drag with exactly one of left or right held, and Release ends the drag.
 * Writes outside the matrix size are dropped, and Modified and ChangeCount move only when a cell
 * takes a new value.
 */
#include "cell_editing.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

namespace kletko {
namespace {

// A 5 x 4 matrix with 2 layers shown in a larger 8 x 6 view on layer 2; every cell of the view
// area on every layer holds 9 and the selected code is 7.
struct EditScene {
  static constexpr int kWidth = 5;
  static constexpr int kHeight = 4;
  static constexpr int kAreaColumns = 8;
  static constexpr int kAreaRows = 6;

  // The 8 x 6 view is wider and taller than the 5 x 4 matrix, so some view cells lie beyond the
  // matrix. Every layer up to kMaxLayers is filled, not just the two in use, so a write on the
  // wrong layer would show.
  EditScene() {
    MatrixGeometry& geometry = document.Geometry();
    geometry.SetWidth(kWidth);
    geometry.SetHeight(kHeight);
    geometry.SetLayerCount(2);
    geometry.SetViewWidth(kAreaColumns);
    geometry.SetViewHeight(kAreaRows);
    geometry.SetCurrentLayer(2);
    for (int layer = 1; layer <= kMaxLayers; ++layer) {
      for (int row = 1; row <= kAreaRows; ++row) {
        for (int column = 1; column <= kAreaColumns; ++column)
          document.SetCell(column, row, layer, 9);
      }
    }
    document.SetSelectedCode(7);
  }

  using Key = std::tuple<int, int, int>;  // column, row, layer

  // Every cell of the area that no longer holds 9, with its value.
  std::map<Key, int> ChangedCells() const {
    std::map<Key, int> changed;
    for (int layer = 1; layer <= kMaxLayers; ++layer) {
      // The scan goes one row and one column past the view, where cells are expected to hold 0
      // rather than 9. A write there is reported as well.
      for (int row = 1; row <= kAreaRows + 1; ++row) {
        for (int column = 1; column <= kAreaColumns + 1; ++column) {
          const int code = document.Cells().At(column, row, layer);
          const bool in_area = column <= kAreaColumns && row <= kAreaRows;
          if (code != (in_area ? 9 : 0))
            changed[{column, row, layer}] = code;
        }
      }
    }
    return changed;
  }

  Document document;
  // Declared after `document`, so the document exists before CellEditing is built on it.
  CellEditing editing{document};
};

TEST(CellEditing, PressPaintsOnlyInsideTheMatrix) {
  struct Case {
    const char* name;
    int button;
    double x, y;
    std::map<EditScene::Key, int> changed;
  };
  // A cell's origin belongs to it: 2.0, 1.0 is column 3, row 2. Column 4.99 is still column 5, but
  // 5.0 is column 6, past width 5, and -0.5 is column 0.
  const Case cases[] = {
      {"left, first cell", kLeftButton, 0.5, 0.5, {{{1, 1, 2}, 7}}},
      {"left, cell origin", kLeftButton, 2.0, 1.0, {{{3, 2, 2}, 7}}},
      {"left, last cell", kLeftButton, 4.99, 3.99, {{{5, 4, 2}, 7}}},
      {"left, right of the matrix", kLeftButton, 5.0, 0.5, {}},
      {"left, below the matrix", kLeftButton, 0.5, 4.0, {}},
      {"left, far right of the view", kLeftButton, 7.5, 5.5, {}},
      {"left, just left of the field", kLeftButton, -0.5, 0.5, {}},
      {"left, just above the field", kLeftButton, 0.5, -0.01, {}},
      {"right, inside", kRightButton, 2.5, 1.5, {{{3, 2, 2}, 0}}},
      {"right, last cell", kRightButton, 4.5, 3.5, {{{5, 4, 2}, 0}}},
      {"right, outside", kRightButton, 5.5, 3.5, {}},
      {"right, left of the field", kRightButton, -0.2, 1.5, {}},
      {"middle, inside", kMiddleButton, 2.5, 1.5, {}},
      {"middle, outside", kMiddleButton, 6.5, 1.5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditScene scene;
    // Press returns whether some cell actually changed.
    EXPECT_EQ(scene.editing.Press(c.button, c.x, c.y), !c.changed.empty());
    EXPECT_EQ(scene.ChangedCells(), c.changed);
    // Any press starts a drag, wherever it lands.
    EXPECT_TRUE(scene.editing.DrawingOnField());
  }
}

TEST(CellEditing, PressFollowsTheViewPosition) {
  EditScene scene;
  MatrixGeometry& geometry = scene.document.Geometry();
  geometry.SetWidth(30);
  geometry.SetHeight(30);
  // With first column 3 and first row 2, x 1.2 is column 3 + 1 = 4 and y 2.7 is row 2 + 2 = 4, on
  // layer 1.
  geometry.SetFirstColumn(3);
  geometry.SetFirstRow(2);
  geometry.SetCurrentLayer(1);
  EXPECT_TRUE(scene.editing.Press(kLeftButton, 1.2, 2.7));
  EXPECT_EQ(scene.ChangedCells(), (std::map<EditScene::Key, int>{{{4, 4, 1}, 7}}));
}

TEST(CellEditing, CellUnderPointerRoundsDown) {
  struct Case {
    int first_column, first_row;
    double x, y;
    int column, row;
  };
  // Column is the first column plus floor(x), with no clamping. So -0.01 gives 1 − 1 = 0, -1.5
  // gives 1 − 2 = -1, and -25.0 from column 20 gives -5.
  const Case cases[] = {
      {1, 1, 0.0, 0.0, 1, 1},       {1, 1, 0.99, 0.99, 1, 1},   {1, 1, -0.01, -0.5, 0, 0},
      {1, 1, -1.0, -1.0, 0, 0},     {1, 1, -1.5, -2.5, -1, -2}, {8, 3, 1.2, 2.7, 9, 5},
      {20, 10, -25.0, 0.0, -5, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "x " << c.x << " y " << c.y);
    MatrixGeometry geometry;
    geometry.SetWidth(100);
    geometry.SetHeight(100);
    geometry.SetFirstColumn(c.first_column);
    geometry.SetFirstRow(c.first_row);
    const CellPosition cell = CellUnderPointer(geometry, c.x, c.y);
    EXPECT_EQ(cell.column, c.column);
    EXPECT_EQ(cell.row, c.row);
  }
}

TEST(CellEditing, DragPaintsWithExactlyOneButtonHeld) {
  enum Action { kPress, kMove, kRelease };
  struct Step {
    Action action;
    int buttons;
    double x, y;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::map<EditScene::Key, int> changed;
    bool drawing_after;
  };
  // In "both buttons held", the second press still writes 0 at (1, 2), but the move with both held
  // writes nothing. In "releasing one of two", the right press overwrote the left's 7 with 0
  // before Release ended the drag, so the later move writes nothing.
  const Case cases[] = {
      {"move without a press", {{kMove, kLeftButton, 1.5, 1.5}}, {}, false},
      {"left drag",
       {{kPress, kLeftButton, 0.5, 0.5},
        {kMove, kLeftButton, 1.5, 0.5},
        {kMove, kLeftButton, 3.5, 2.5}},
       {{{1, 1, 2}, 7}, {{2, 1, 2}, 7}, {{4, 3, 2}, 7}},
       true},
      {"right drag",
       {{kPress, kRightButton, 0.5, 0.5}, {kMove, kRightButton, 4.5, 3.5}},
       {{{1, 1, 2}, 0}, {{5, 4, 2}, 0}},
       true},
      {"the held buttons decide, not the pressed one",
       {{kPress, kLeftButton, 0.5, 0.5}, {kMove, kRightButton, 1.5, 0.5}},
       {{{1, 1, 2}, 7}, {{2, 1, 2}, 0}},
       true},
      {"both buttons held write nothing",
       {{kPress, kLeftButton, 0.5, 0.5},
        {kPress, kRightButton, 0.5, 1.5},
        {kMove, kLeftButton + kRightButton, 2.5, 2.5}},
       {{{1, 1, 2}, 7}, {{1, 2, 2}, 0}},
       true},
      {"middle drag writes nothing",
       {{kPress, kMiddleButton, 0.5, 0.5},
        {kMove, kMiddleButton, 1.5, 0.5},
        {kMove, kMiddleButton + kLeftButton, 2.5, 0.5}},
       {},
       true},
      {"press beyond the matrix, drag back in",
       {{kPress, kLeftButton, 6.5, 5.5},
        {kMove, kLeftButton, 5.5, 3.5},
        {kMove, kLeftButton, 4.5, 3.5}},
       {{{5, 4, 2}, 7}},
       true},
      {"drag leaving the field writes nothing there",
       {{kPress, kLeftButton, 0.5, 0.5},
        {kMove, kLeftButton, -2.5, 0.5},
        {kMove, kLeftButton, 0.5, -3.0},
        {kMove, kLeftButton, 40.0, 40.0}},
       {{{1, 1, 2}, 7}},
       true},
      {"release ends the drag",
       {{kPress, kLeftButton, 0.5, 0.5},
        {kRelease, kLeftButton, 0.5, 0.5},
        {kMove, kLeftButton, 2.5, 2.5}},
       {{{1, 1, 2}, 7}},
       false},
      {"releasing one of two buttons ends the drag",
       {{kPress, kLeftButton, 0.5, 0.5},
        {kPress, kRightButton, 0.5, 0.5},
        {kRelease, kRightButton, 0.5, 0.5},
        {kMove, kLeftButton, 2.5, 2.5}},
       {{{1, 1, 2}, 0}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditScene scene;
    for (const Step& step : c.steps) {
      switch (step.action) {
        case kPress:
          scene.editing.Press(step.buttons, step.x, step.y);
          break;
        case kMove:
          scene.editing.Move(step.buttons, step.x, step.y);
          break;
        case kRelease:
          scene.editing.Release();
          break;
      }
    }
    EXPECT_EQ(scene.ChangedCells(), c.changed);
    EXPECT_EQ(scene.editing.DrawingOnField(), c.drawing_after);
  }
}

// Left with 9 over a cell already holding 9 changes nothing. Right turns 9 into 0, and middle
// never writes.
TEST(CellEditing, OnlyANewValueMarksTheDocumentModified) {
  struct Case {
    const char* name;
    int button;
    uint8_t selected;
    bool modified;
  };
  const Case cases[] = {
      {"left, new value", kLeftButton, 7, true},
      {"left, same value", kLeftButton, 9, false},
      {"right on a non-zero cell", kRightButton, 7, true},
      {"middle", kMiddleButton, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditScene scene;
    scene.document.SetSelectedCode(c.selected);
    const quint64 before = scene.document.ChangeCount();
    EXPECT_EQ(scene.editing.Press(c.button, 1.5, 1.5), c.modified);
    EXPECT_EQ(scene.document.Modified(), c.modified);
    EXPECT_EQ(scene.document.ChangeCount() - before, c.modified ? 1u : 0u);
  }
}

TEST(CellEditing, PaintingNeverClearsModified) {
  EditScene scene;
  scene.document.SetModified(true);
  scene.document.SetSelectedCode(9);
  // Writing 9 over 9 returns false yet leaves the earlier Modified flag set.
  EXPECT_FALSE(scene.editing.Press(kLeftButton, 0.5, 0.5));
  EXPECT_TRUE(scene.document.Modified());
  // The press above started a drag, so this move with right held clears cell (1, 1) and reports a
  // change.
  EXPECT_TRUE(scene.editing.Move(kRightButton, 0.5, 0.5));
  EXPECT_TRUE(scene.document.Modified());
}

}  // namespace
}  // namespace kletko
