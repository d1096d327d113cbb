// The code counts that follow a document: after every kind of change to its cells, its
// dimensions and its log they equal a count from nothing, and a change small enough to be
// listed is followed without counting everything anew.
#include "code_counts.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "area_operations.h"
#include "block_operations.h"
#include "cell_block.h"
#include "cell_change_log.h"

namespace kletko {
namespace {

// These are the level's dimensions, and Stroke wraps its columns and rows by them, so every stroke
// cell lies inside the matrix.
constexpr int kWidth = 70;
constexpr int kHeight = 40;

// A 70 x 40 x 3 level of a few codes in random places, and counts that have followed it.
class CodeCountsTest : public testing::Test {
 protected:
  // A fixed seed gives the same level on every run. random() % 7 * 31 yields only the seven codes
  // 0, 31, …, 186, so a code such as 200 can only come from a test's own writes. The counts follow
  // the level once here, so each test starts with them in step.
  CodeCountsTest() {
    MatrixGeometry& geometry = document_.Geometry();
    geometry.SetWidth(kWidth);
    geometry.SetHeight(kHeight);
    geometry.SetLayerCount(3);
    std::mt19937 random(5);
    for (int layer = 1; layer <= 3; ++layer) {
      for (int row = 1; row <= kHeight; ++row) {
        for (int column = 1; column <= kWidth; ++column)
          document_.SetCell(column, row, layer, static_cast<uint8_t>(random() % 7 * 31));
      }
    }
    counts_.Follow(document_);
  }

  // The counts equal those from nothing, layer by layer and all together.
  void ExpectCountsFromNothing() const {
    // Layers up to kMaxLayers are compared, not only the three the matrix has, so layers beyond
    // the layer count must match CountCodes as well.
    for (int layer = 1; layer <= kMaxLayers; ++layer)
      EXPECT_EQ(counts_.OfLayer(layer), CountCodes(document_, layer)) << "layer " << layer;
    // Layer 0 asks CountCodes for all layers together.
    EXPECT_EQ(counts_.OfAllLayers(), CountCodes(document_, 0)) << "all layers";
  }

  Document document_;
  CodeCounts counts_;
};

// A stroke of `count` cells along a diagonal, as the field's painting writes it, with its log.
CellChangeLog Stroke(Document& document, int layer, int count, uint8_t code) {
  CellChangeLog log;
  for (int i = 0; i < count; ++i) {
    // For example, i = 9 gives column 10 and row 63 % 40 + 1 = 24. The pattern repeats every 280
    // cells, so a 500-cell stroke meets cells it has already written.
    const int column = i % kWidth + 1;
    const int row = (i * 7) % kHeight + 1;
    const uint8_t before = document.Cells().At(column, row, layer);
    // SetCell's result decides whether a cell enters the log, so a revisited cell that already
    // holds the code adds no entry, and undoing the log restores only the cells that really
    // changed.
    if (document.SetCell(column, row, layer, code))
      log.push_back({static_cast<uint32_t>(MatrixCells::Index(column, row, layer)), before, code});
  }
  return log;
}

TEST_F(CodeCountsTest, EqualACountFromNothingAfterEveryKindOfChange) {
  struct Case {
    const char* name;
    std::function<void(Document&)> change;
    bool counted_anew;  // dimensions, New, a log that cannot list the change
  };
  const Case cases[] = {
      {"one cell painted", [](Document& d) { d.SetCell(5, 6, 2, 200); }, false},
      {"the same code painted again",
       [](Document& d) { d.SetCell(5, 6, 2, d.Cells().At(5, 6, 2)); }, false},
      {"a stroke of 50 cells", [](Document& d) { Stroke(d, 1, 50, 9); }, false},
      {"a short stroke undone and redone",
       [](Document& d) {
         // The stroke is reverted, reapplied and reverted again, ending undone; each step rewrites
         // the logged cells, and the counts must follow all three.
         const CellChangeLog log = Stroke(d, 3, 20, 77);
         d.RevertCellChanges(log);
         d.ReapplyCellChanges(log);
         d.RevertCellChanges(log);
       },
       false},
      {"a long stroke undone (a band of rows)",
       [](Document& d) { d.RevertCellChanges(Stroke(d, 2, 500, 13)); }, false},
      {"a row written as Open writes it",
       [](Document& d) {
         // Only the first five codes are given; the other 65 are zero by aggregate initialization.
         const uint8_t row[kWidth] = {1, 2, 3, 4, 5};
         d.SetRow(7, 1, row, kWidth);
       },
       false},
      {"a rectangle filled and undone",
       [](Document& d) {
         // The patch is applied backward and then forward, so the fill ends in place after two
         // more writes.
         const auto patch = FillRectangle(d, 2, {3, 4, 30, 20}, 31);
         d.ApplyPatch(*patch, PatchDirection::Backward);
         d.ApplyPatch(*patch, PatchDirection::Forward);
       },
       false},
      {"a whole layer filled",
       [](Document& d) {
         FillRectangle(d, 1, {1, 1, kWidth, kHeight}, 4);
       },
       false},
      {"a rectangle reaching past the matrix",
       [](Document& d) {
         // The area runs far past the 70 x 40 matrix, and only the cells inside may be counted.
         FillRectangle(d, 3, {60, 30, 900, 900}, 250);
       },
       false},
      {"a flood fill", [](Document& d) { FloodFill(d, 1, 10, 10, 100); }, false},
      {"a code replaced", [](Document& d) { ReplaceCode(d, 2, 62, 1); }, false},
      {"a block placed on two layers",
       [](Document& d) {
         // The 12 x 9 block at column 65, row 35 reaches column 76 and row 43, past both edges.
         PlaceBlock(d, CellBlock(12, 9, 2, std::vector<uint8_t>(12 * 9 * 2, 5)), {65, 35}, 2);
       },
       false},
      {"cells moved",
       [](Document& d) {
         MoveCells(d, 1, {1, 1, 20, 20}, {30, 15}, false);
       },
       false},
      {"a label and the layer changed, no cell",
       [](Document& d) {
         // Neither change writes a cell, so the counts must neither move nor recount.
         d.SetLabel(3, Label{'a'});
         d.Geometry().SetCurrentLayer(2);
       },
       false},
      {"every cell cleared (New)", [](Document& d) { d.ClearCells(); }, true},
      {"the width made smaller", [](Document& d) { d.Geometry().SetWidth(33); }, true},
      {"the height made larger over old cells",
       [](Document& d) {
         d.SetCell(5, kHeight + 3, 1, 99);  // outside: not counted until the matrix grows
         d.Geometry().SetHeight(kHeight + 5);
       },
       true},
      {"a layer taken away", [](Document& d) { d.Geometry().SetLayerCount(2); }, true},
      {"more changes than the log keeps",
       [](Document& d) {
         // Ten more writes than the log keeps mean the changes can't be listed, so the counts have
         // to count anew.
         for (size_t i = 0; i < ChangedAreaLog::kCapacity + 10; ++i)
           d.SetCell(static_cast<int>(i % kWidth) + 1, 3, 1, static_cast<uint8_t>(i));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recount total is taken per case, so only this case's full recounts are compared. All
    // cases change the same document in turn, each starting from where the one before left it.
    const int recounts = counts_.FullRecounts();
    c.change(document_);
    counts_.Follow(document_);
    ExpectCountsFromNothing();
    EXPECT_EQ(counts_.FullRecounts() - recounts, c.counted_anew ? 1 : 0);
  }
}

TEST_F(CodeCountsTest, CellsOutsideTheDimensionsAreNotCounted) {
  document_.SetCell(kWidth + 1, 1, 1, 200);
  document_.SetCell(1, kHeight + 1, 2, 200);
  // The layer count drops to 1 before layer 3 is written, so that write lands outside the matrix.
  document_.Geometry().SetLayerCount(1);
  document_.SetCell(1, 1, 3, 200);
  counts_.Follow(document_);
  ExpectCountsFromNothing();
  // The level holds no 200, so any 200 counted here would have come from one of the three outside
  // cells.
  EXPECT_EQ(counts_.OfAllLayers()[200], 0u);
  uint64_t cells = 0;
  for (uint32_t count : counts_.OfAllLayers())
    cells += count;
  // The single remaining layer holds 70 × 40 = 2800 cells, and that is all that is counted.
  EXPECT_EQ(cells, uint64_t{kWidth} * kHeight);
  EXPECT_EQ(counts_.OfLayer(2), CodeTally{});
  // Unlike CountCodes, OfLayer treats 0 as no layer and returns an empty tally.
  EXPECT_EQ(counts_.OfLayer(0), CodeTally{});
}

TEST_F(CodeCountsTest, FollowsOnlyWhenTheDocumentChanged) {
  EXPECT_FALSE(counts_.Follow(document_));
  document_.SetSelectedCode(3);
  // Selecting a code writes no cell, yet Follow reports true, so its answer rests on any change to
  // the document.
  EXPECT_TRUE(counts_.Follow(document_));
  EXPECT_FALSE(counts_.Follow(document_));
}

TEST(CodeCountsFromNothing, CountOneLayerOrAllAndNothingOutside) {
  Document document;  // 10 x 10, one layer
  document.SetCell(1, 1, 1, 7);
  document.SetCell(10, 10, 1, 7);
  document.SetCell(3, 3, 2, 7);  // layer 2 is not the matrix's
  CodeTally expected{};
  // The 10 × 10 layer has 100 cells, two of them 7, which leaves 98 zeros.
  expected[0] = 98;
  expected[7] = 2;
  EXPECT_EQ(CountCodes(document, 1), expected);
  // With one layer, the count for all layers is that layer's count, and layer 2's cell is not in
  // it.
  EXPECT_EQ(CountCodes(document, 0), expected);
  EXPECT_EQ(CountCodes(document, 2), CodeTally{});
}

}  // namespace
}  // namespace kletko
