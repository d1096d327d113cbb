// Steps of patches: several layers undone and redone as one step, and the room they take in the
// history's byte budget.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "area_operations.h"
#include "cell_patch_builder.h"
#include "document.h"
#include "history.h"
#include "patch_step.h"

namespace kletko {
namespace {

TEST(PatchStep, UndoesAndRedoesEveryLayerAsOneStep) {
  Document document;
  document.Geometry().SetLayerCount(3);
  History history(document);
  document.SetCell(2, 2, 3, 7);
  std::vector<CellPatch> patches;
  patches.push_back(*FillRectangle(document, 1, {1, 1, 3, 3}, 5));
  patches.push_back(*FillRectangle(document, 3, {2, 2, 2, 2}, 7));  // (2, 2) holds 7 already
  history.Push(MakePatchStep(std::move(patches)));
  EXPECT_EQ(history.Count(), 1);
  EXPECT_FALSE(history.IsAtSaved());

  history.Undo();
  for (int layer = 1; layer <= 3; ++layer) {
    for (int row = 1; row <= 4; ++row) {
      for (int column = 1; column <= 4; ++column) {
        const int expected = layer == 3 && column == 2 && row == 2 ? 7 : 0;
        EXPECT_EQ(document.Cells().At(column, row, layer), expected)
            << column << "," << row << "," << layer;
      }
    }
  }
  EXPECT_TRUE(history.IsAtSaved());
  history.Redo();
  EXPECT_EQ(document.Cells().At(3, 3, 1), 5);
  EXPECT_EQ(document.Cells().At(3, 3, 3), 7);
  EXPECT_EQ(document.Cells().At(3, 3, 2), 0);
  EXPECT_EQ(MakePatchStep({}), nullptr);
}

// The costliest whole-layer change: varying codes pasted over varying codes, old and new kept
// one byte a cell each. The 64 MB history keeps 25 of them, and undoing them all brings back
// the layer as it was.
TEST(PatchStep, TheHistoryKeepsTwentyFiveWholeLayerChanges) {
  Document document;
  document.Geometry().SetWidth(kMaxColumns);
  document.Geometry().SetHeight(kMaxRows);
  std::mt19937 random(25);
  const auto random_layer = [&random] {
    std::vector<uint8_t> codes(static_cast<size_t>(kMaxColumns) * kMaxRows);
    for (uint8_t& code : codes)
      code = static_cast<uint8_t>(random());
    return codes;
  };
  const std::vector<uint8_t> original = random_layer();
  for (int row = 1; row <= kMaxRows; ++row)
    document.SetRow(row, 1, original.data() + static_cast<size_t>(row - 1) * kMaxColumns,
                    kMaxColumns);
  History history(document);
  for (int change = 0; change < 25; ++change) {
    const std::vector<uint8_t> wanted = random_layer();
    CellPatchBuilder builder(document.Cells(), 1, {1, 1, kMaxColumns, kMaxRows});
    for (int row = 0; row < kMaxRows; ++row)
      builder.AddRow(wanted.data() + static_cast<size_t>(row) * kMaxColumns);
    std::vector<CellPatch> patches;
    patches.push_back(*builder.Finish());
    document.ApplyPatch(patches.back(), PatchDirection::Forward);
    history.Push(MakePatchStep(std::move(patches)));
  }
  EXPECT_EQ(history.Count(), 25);
  EXPECT_LE(history.Bytes(), History::kDefaultByteBudget);
  while (history.CanUndo())
    history.Undo();
  for (int row = 1; row <= kMaxRows; ++row) {
    ASSERT_EQ(
        std::memcmp(document.Cells().Row(row, 1),
                    original.data() + static_cast<size_t>(row - 1) * kMaxColumns, kMaxColumns),
        0)
        << "row " << row;
  }
}

}  // namespace
}  // namespace kletko
