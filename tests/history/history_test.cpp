// The history: the saved point that the modified flag follows, snapshot steps of the symbols and
// the geometry, and the byte budget.
#include <gtest/gtest.h>

#include <vector>

#include "document.h"
#include "document_snapshot.h"
#include "history.h"
#include "stroke_recorder.h"

namespace kletko {
namespace {

// A stroke step that writes `code` into cell (column, row, 1), made as painting would.
std::unique_ptr<HistoryStep> PaintCell(Document& document, int column, uint8_t code, int row = 1) {
  const uint8_t before = document.Cells().At(column, row, 1);
  document.SetCell(column, row, 1, code);
  return MakeStrokeStep(
      {{static_cast<uint32_t>(MatrixCells::Index(column, row, 1)), before, code}});
}

// Runs a change of symbols or geometry and returns its snapshot step.
template <typename Change>
std::unique_ptr<HistoryStep> Snapshot(Document& document, Change change) {
  const auto before = DocumentSnapshot::Of(document);
  change();
  return MakeSnapshotStep(*before, *DocumentSnapshot::Of(document));
}

struct SavedStateLog {
  explicit SavedStateLog(History& history) {
    QObject::connect(&history, &History::SavedStateChanged,
                     [this](bool at_saved) { states.push_back(at_saved); });
  }
  std::vector<bool> states;
};

TEST(HistoryTest, TheSavedPointIsReachedAgainByUndoAndRedo) {
  Document document;
  History history(document);
  SavedStateLog log(history);
  EXPECT_TRUE(history.IsAtSaved());
  history.Push(PaintCell(document, 1, 5));
  history.Push(PaintCell(document, 2, 6));
  history.MarkSaved();
  history.Undo();
  EXPECT_EQ(document.Cells().At(2, 1, 1), 0);
  history.Redo();
  EXPECT_EQ(document.Cells().At(2, 1, 1), 6);
  history.Undo();
  history.Undo();
  history.Redo();
  history.Redo();
  EXPECT_TRUE(history.IsAtSaved());
  EXPECT_EQ(log.states, (std::vector<bool>{false, true, false, true, false, true}));
  // A mark outside the history: no point is the saved one until the next save.
  history.ForgetSaved();
  history.Undo();
  history.Redo();
  EXPECT_FALSE(history.IsAtSaved());
  // A new step after an undo drops the saved point behind it.
  history.MarkSaved();
  history.Undo();
  history.Push(PaintCell(document, 3, 7));
  EXPECT_EQ(history.Count(), 2);
  EXPECT_FALSE(history.CanRedo());
  history.Undo();
  EXPECT_FALSE(history.IsAtSaved());
  // Clear: a fresh history at the saved point.
  history.Clear();
  EXPECT_TRUE(history.IsAtSaved());
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Bytes(), 0u);
}

TEST(HistoryTest, SnapshotStepsRestoreGeometrySymbolsAndLabels) {
  Document document;
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(20);
  geometry.SetFirstColumn(18);
  geometry.SetLayerCount(3);
  geometry.SetCurrentLayer(3);
  Symbol shapes{};
  shapes[0].SetField(kFieldKind, 2);
  shapes[19].SetField(kFieldX2, 200);
  const Label label{'A', 'b'};
  History history(document);
  // Narrower and one layer: the view position and the layer are pulled back on the way.
  history.Push(Snapshot(document, [&] {
    geometry.SetWidth(5);
    geometry.SetLayerCount(1);
    geometry.SetViewWidth(3);
  }));
  history.Push(Snapshot(document, [&] {
    document.SetShapes(65, shapes);
    document.SetLabel(65, label);
  }));
  EXPECT_EQ(history.Count(), 2);
  // Nothing changed: no step.
  EXPECT_EQ(Snapshot(document, [] {}), nullptr);

  history.Undo();
  EXPECT_EQ(document.Symbols().Shapes(65), Symbol{});
  EXPECT_EQ(document.Symbols().LabelOf(65), Label{});
  history.Undo();
  EXPECT_EQ(GeometryState::Of(geometry), (GeometryState{20, 10, 3, 10, 10, 18, 1, 3}));
  history.Redo();
  EXPECT_EQ(GeometryState::Of(geometry), (GeometryState{5, 10, 1, 3, 10, 5, 1, 1}));
  history.Redo();
  EXPECT_EQ(document.Symbols().Shapes(65), shapes);
  EXPECT_EQ(document.Symbols().LabelOf(65), label);
}

TEST(HistoryTest, AStepThatOnlyChangesTheViewLeavesTheSavedPoint) {
  Document document;
  History history(document);
  history.Push(Snapshot(document, [&] { document.Geometry().SetViewWidth(7); }));
  EXPECT_TRUE(history.IsAtSaved());
  history.Push(Snapshot(document, [&] { document.Geometry().SetWidth(7); }));
  EXPECT_FALSE(history.IsAtSaved());
  history.Undo();
  EXPECT_TRUE(history.IsAtSaved());
  history.Undo();
  EXPECT_TRUE(history.IsAtSaved());
}

TEST(HistoryTest, TheOldestStepsGoWhenTheBytesPassTheBudget) {
  constexpr size_t kBudget = 64 * 1024;
  constexpr int kStrokes = 2000;
  Document document;
  History history(document, kBudget);
  // Stroke i paints its own cell, so what undo leaves shows which strokes were kept.
  const auto column_of = [](int i) { return 1 + i % 1000; };
  const auto row_of = [](int i) { return 1 + i / 1000; };
  for (int i = 0; i < kStrokes; ++i) {
    history.Push(PaintCell(document, column_of(i), 7, row_of(i)));
    ASSERT_LE(history.Bytes(), kBudget);
    if (i == kStrokes - 3)
      history.MarkSaved();
  }
  const int kept = history.Count();
  EXPECT_LT(kept, kStrokes);
  EXPECT_GT(history.Bytes(), kBudget / 2);  // trimmed to three quarters, not emptied
  // The saved point two steps back is still where it was.
  history.Undo();
  history.Undo();
  EXPECT_TRUE(history.IsAtSaved());
  while (history.CanUndo())
    history.Undo();
  EXPECT_FALSE(history.IsAtSaved());
  for (int i = 0; i < kStrokes; ++i) {
    const int expected = i < kStrokes - kept ? 7 : 0;
    ASSERT_EQ(document.Cells().At(column_of(i), row_of(i), 1), expected) << i;
  }
  // A saved point among the dropped steps is gone for good.
  History small(document, kBudget);
  small.Push(PaintCell(document, 1, 1, 3));
  small.MarkSaved();
  for (int i = 0; i < kStrokes; ++i)
    small.Push(PaintCell(document, column_of(i), static_cast<uint8_t>(8 + i % 2), 4));
  while (small.CanUndo())
    small.Undo();
  EXPECT_FALSE(small.IsAtSaved());
  EXPECT_EQ(document.Cells().At(1, 3, 1), 1);
}

}  // namespace
}  // namespace kletko
