// Strokes recorded from the painting rules: what a step keeps, and what undo and redo restore.
#include <gtest/gtest.h>

#include "document.h"
#include "history.h"
#include "stroke_recorder.h"

namespace kletko {
namespace {

struct Stroke {
  Document document;
  CellEditing editing{document};
  StrokeRecorder recorder{editing};
};

TEST(StrokeRecorderTest, CompactsToOneChangePerCellAndDropsCellsThatEndAsTheyBegan) {
  struct Case {
    const char* name;
    CellChangeLog log;
    CellChangeLog expected;
  };
  const Case cases[] = {
      {"one value: kept in order", {{9, 0, 5}, {3, 1, 5}}, {{9, 0, 5}, {3, 1, 5}}},
      {"a cell written twice keeps its first before and last after",
       {{9, 0, 5}, {3, 1, 5}, {9, 5, 0}, {4, 2, 0}},
       {{3, 1, 5}, {4, 2, 0}}},
      {"three writes to one cell", {{7, 1, 5}, {7, 5, 0}, {7, 0, 2}}, {{7, 1, 2}}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) {
    CellChangeLog log = c.log;
    CompactCellChanges(log);
    ASSERT_EQ(log.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].index, c.expected[i].index) << c.name;
      EXPECT_EQ(log[i].before, c.expected[i].before) << c.name;
      EXPECT_EQ(log[i].after, c.expected[i].after) << c.name;
    }
  }
}

TEST(StrokeRecorderTest, UndoAndRedoRestoreExactlyTheBytesOfAStroke) {
  Stroke s;
  s.document.SetCell(2, 1, 1, 9);
  s.document.SetSelectedCode(4);
  s.recorder.Begin();
  s.editing.Press(kLeftButton, 0.5, 0.5);  // (1, 1): 0 -> 4
  s.editing.Move(kLeftButton, 1.5, 0.5);   // (2, 1): 9 -> 4
  s.editing.Move(kLeftButton, 1.5, 0.7);   // the same cell, no change
  s.editing.Move(kLeftButton, 30.5, 0.5);  // beyond the matrix: nothing
  s.editing.Move(kLeftButton, 2.5, 0.5);   // (3, 1): 0 -> 4
  s.editing.Release();
  auto step = s.recorder.Finish();
  ASSERT_NE(step, nullptr);
  EXPECT_FALSE(s.recorder.Recording());
  const quint64 count = s.document.ChangeCount();
  step->Undo(s.document);
  EXPECT_EQ(s.document.Cells().At(1, 1, 1), 0);
  EXPECT_EQ(s.document.Cells().At(2, 1, 1), 9);
  EXPECT_EQ(s.document.Cells().At(3, 1, 1), 0);
  EXPECT_GT(s.document.ChangeCount(), count);  // the field repaints at the next tick
  step->Redo(s.document);
  EXPECT_EQ(s.document.Cells().At(1, 1, 1), 4);
  EXPECT_EQ(s.document.Cells().At(2, 1, 1), 4);
  EXPECT_EQ(s.document.Cells().At(3, 1, 1), 4);
  // Three cells, old and new value each: nothing like a copy of the matrix.
  EXPECT_LT(step->Bytes(), 256u);
}

TEST(StrokeRecorderTest, AStrokeThatChangedNoCellIsNoStep) {
  Stroke s;
  s.document.SetSelectedCode(4);
  // A press beyond the matrix and a move with two buttons write nothing.
  s.recorder.Begin();
  s.editing.Press(kLeftButton, 15.5, 0.5);
  s.editing.Move(kLeftButton + kRightButton, 0.5, 0.5);
  EXPECT_EQ(s.recorder.Finish(), nullptr);
  // A left press and then a right press on the same cell: it ends as it began.
  s.recorder.Begin();
  s.editing.Press(kLeftButton, 0.5, 0.5);
  s.editing.Press(kRightButton, 0.5, 0.5);
  EXPECT_EQ(s.recorder.Finish(), nullptr);
  EXPECT_EQ(s.document.Cells().At(1, 1, 1), 0);
  // Painting after the recording has ended is not logged.
  s.editing.Press(kLeftButton, 0.5, 0.5);
  s.recorder.Begin();
  EXPECT_EQ(s.recorder.Finish(), nullptr);
}

}  // namespace
}  // namespace kletko
