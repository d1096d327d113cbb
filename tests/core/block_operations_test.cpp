// Writing blocks: a block placed on one or several layers, cells moved or copied.
#include "block_operations.h"
#include "block_gestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kletko {
namespace {

using Grid = std::vector<std::string>;

// A 5 x 4 matrix of 3 layers; cells are written and read as letters ('.' is 0, 'a' is 1 ...).
class BlockOperations : public ::testing::Test {
 protected:
  // Rebuilds the whole document each time it runs. The looped tests call it again so that every
  // case starts from the same letters on all three layers and the same ring of 99s.
  void SetUp() override {
    MatrixGeometry& geometry = document_.Geometry();
    geometry.SetWidth(5);
    geometry.SetHeight(4);
    geometry.SetLayerCount(3);
    for (int layer = 1; layer <= 3; ++layer)
      Fill(layer, {"abcde", "fghij", "klmno", "pqrst"});
    // Beyond the dimensions: must never change.
    for (int layer = 1; layer <= 3; ++layer) {
      for (int i = 1; i <= 6; ++i) {
        // Cells at column 6 (rows 1–6) and at row 5 (columns 1–6) lie one past the 5 x 4 size. Any
        // write that leaks past the edge would change one of these 99s, and OutsideUntouched would
        // catch it.
        document_.SetCell(6, i, layer, 99);
        document_.SetCell(i, 5, layer, 99);
      }
    }
  }

  void Fill(int layer, const Grid& rows) {
    for (int row = 1; row <= 4; ++row) {
      for (int column = 1; column <= 5; ++column) {
        const char c = rows[row - 1][column - 1];
        // Maps 'a' to 1, 'e' to 5 and so on. This loop writes every one of the 5 x 4 cells.
        document_.SetCell(column, row, layer, c == '.' ? 0 : static_cast<uint8_t>(c - 'a' + 1));
      }
    }
  }

  Grid Cells(int layer) const {
    Grid rows;
    for (int row = 1; row <= 4; ++row) {
      std::string text;
      for (int column = 1; column <= 5; ++column) {
        const uint8_t code = document_.Cells().At(column, row, layer);
        // Inverts the mapping in Fill, so a grid read back after Fill compares equal. It is only
        // meaningful for codes 0–26.
        text += code == 0 ? '.' : static_cast<char>('a' + code - 1);
      }
      rows.push_back(text);
    }
    return rows;
  }

  bool OutsideUntouched() const {
    for (int layer = 1; layer <= 3; ++layer) {
      for (int i = 1; i <= 6; ++i) {
        if (document_.Cells().At(6, i, layer) != 99 || document_.Cells().At(i, 5, layer) != 99)
          return false;
      }
    }
    return true;
  }

  // Undoes the patches and checks that every layer is as it began.
  void ExpectUndoRestores(const std::vector<CellPatch>& patches) {
    // Walks backward so the last patch made is undone first, as an undo stack would. Only then
    // does each cell return to the value it held before the first patch.
    for (auto it = patches.rbegin(); it != patches.rend(); ++it)
      document_.ApplyPatch(*it, PatchDirection::Backward);
    for (int layer = 1; layer <= 3; ++layer)
      EXPECT_EQ(Cells(layer), (Grid{"abcde", "fghij", "klmno", "pqrst"})) << "layer " << layer;
  }

  Document document_;
};

// A block of `layers` layers, each w x h, whose codes are the letters given row by row.
CellBlock LetterBlock(int width, const Grid& rows, int layers) {
  // Layers are stacked in `rows`, so each layer has rows.size() / layers rows. Row i goes to y = i
  // % height on layer i / height. For example, {"xy", "zz", "ab", "cd"} with 2 layers gives height
  // 2, and "ab" lands at y 0 of layer 1.
  const int height = static_cast<int>(rows.size()) / layers;
  CellBlock block(width, height, layers);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    for (int x = 0; x < width; ++x) {
      const char c = rows[i][x];
      block.Set(x, i % height, i / height, c == '.' ? 0 : static_cast<uint8_t>(c - 'a' + 1));
    }
  }
  return block;
}

TEST_F(BlockOperations, PlacesABlockCutToTheMatrix) {
  struct Case {
    const char* name;
    CellPosition at;
    Grid layer2;
  };
  // At {2, 2} the 2 x 2 block covers columns 2–3 and rows 2–3. At {5, 4} only its top-left 'x'
  // falls inside. At {0, 0} only its bottom-right 'z' lands, in cell (1, 1). At {6, 1} nothing
  // lands.
  const Case cases[] = {
      {"inside", {2, 2}, {"abcde", "fxyij", "kzzno", "pqrst"}},
      {"over the right and bottom edges", {5, 4}, {"abcde", "fghij", "klmno", "pqrsx"}},
      {"over the left and top edges", {0, 0}, {"zbcde", "fghij", "klmno", "pqrst"}},
      {"entirely outside", {6, 1}, {"abcde", "fghij", "klmno", "pqrst"}},
  };
  const CellBlock block = LetterBlock(2, {"xy", "zz"}, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::vector<CellPatch> patches = PlaceBlock(document_, block, c.at, 2);
    EXPECT_EQ(Cells(2), c.layer2);
    EXPECT_EQ(Cells(1), (Grid{"abcde", "fghij", "klmno", "pqrst"}));
    EXPECT_EQ(Cells(3), (Grid{"abcde", "fghij", "klmno", "pqrst"}));
    EXPECT_TRUE(OutsideUntouched());
    // Layer 1 keeps the starting letters. So a case whose layer 2 still matches them (entirely
    // outside) must yield no patch. Every other case yields exactly one patch, for layer 2.
    EXPECT_EQ(patches.size(), c.layer2 == Cells(1) ? 0u : 1u);
    ExpectUndoRestores(patches);
  }
}

TEST_F(BlockOperations, PlacesTheLayersOfABlockFromTheGivenLayerAsFarAsTheMatrixGoes) {
  const CellBlock block = LetterBlock(1, {"x", "y", "z"}, 3);
  // The three 1 x 1 layers x, y, z go to layers 2, 3 and 4. Layer 4 is past the layer count of 3,
  // so only two layers are written and two patches come back.
  const std::vector<CellPatch> from_two = PlaceBlock(document_, block, {1, 1}, 2);
  EXPECT_EQ(from_two.size(), 2u);
  EXPECT_EQ(Cells(1)[0], "abcde");
  EXPECT_EQ(Cells(2)[0], "xbcde");
  EXPECT_EQ(Cells(3)[0], "ybcde");
  ExpectUndoRestores(from_two);

  // From layer 3 at the bottom-right corner, only the 'x' of the first block layer fits. Both the
  // y and z layers would be beyond layer 3.
  const std::vector<CellPatch> on_last = PlaceBlock(document_, block, {5, 4}, 3);
  EXPECT_EQ(on_last.size(), 1u);
  EXPECT_EQ(Cells(3)[3], "pqrsx");
  EXPECT_TRUE(OutsideUntouched());
  ExpectUndoRestores(on_last);
}

// So the status bar can tell how much of a block that lay partly outside was written.
TEST_F(BlockOperations, TellsHowMuchOfAPlacedBlockLiesInsideTheMatrix) {
  struct Case {
    const char* name;
    CellBlock block;
    CellPosition at;
    int first_layer;
    PlacedPart part;
    const char* readout;
  };
  const CellBlock two_layers = LetterBlock(2, {"xy", "zz", "ab", "cd"}, 2);
  const CellBlock one_layer = LetterBlock(3, {"xyz", "zzz"}, 1);
  const Case cases[] = {
      {"inside", two_layers, {2, 2}, 1, {2, 2, 2}, ""},
      {"over the right and bottom edges",
       two_layers,
       {5, 4},
       1,
       {1, 1, 2},
       "  Вставлено: 1 x 1 x 2 из 2 x 2 x 2"},
      {"over the left edge",
       two_layers,
       {0, 1},
       2,
       {1, 2, 2},
       "  Вставлено: 1 x 2 x 2 из 2 x 2 x 2"},
      {"its second layer beyond the last",
       two_layers,
       {1, 1},
       3,
       {2, 2, 1},
       "  Вставлено: 2 x 2 x 1 из 2 x 2 x 2"},
      {"entirely outside", two_layers, {6, 1}, 1, {0, 0, 0}, "  Вставлено: 0 x 0 x 0 из 2 x 2 x 2"},
      {"one layer, inside", one_layer, {3, 3}, 3, {3, 2, 1}, ""},
      {"one layer, over the right edge",
       one_layer,
       {4, 1},
       1,
       {2, 2, 1},
       "  Вставлено: 2 x 2 из 3 x 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // PlacedPart counts columns, rows and layers inside the matrix. For {0, 1} from layer 2,
    // columns 0–1 keep only column 1, rows 1–2 both fit, and layers 2–3 both exist, giving {1, 2,
    // 2}. The readout is empty only when the whole block fits, and a one-layer block's readout
    // leaves out the layer count.
    const PlacedPart part = PartInsideMatrix(document_.Geometry(), c.block, c.at, c.first_layer);
    EXPECT_EQ(part, c.part);
    EXPECT_EQ(PlacedPartReadout(c.block, part), QString::fromUtf8(c.readout));
  }
}

TEST_F(BlockOperations, PlacingWhatIsThereAlreadyChangesNothing) {
  // Copies columns 2–4, rows 2–3 of all three layers, with the block's source at (2, 2).
  const CellBlock same = CopyBlock(document_, CellRect{2, 2, 3, 2}, 1, 3);
  const quint64 changes = document_.ChangeCount();
  // Writing the copy back at its own source must produce no patch and must not bump ChangeCount.
  EXPECT_TRUE(PlaceBlock(document_, same, {2, 2}, 1).empty());
  EXPECT_EQ(document_.ChangeCount(), changes);
}

TEST_F(BlockOperations, MovesOrCopiesCellsOfOneLayer) {
  struct Case {
    const char* name;
    CellRect area;
    CellPosition to;
    bool keep_originals;
    Grid layer1;
  };
  const Case cases[] = {
      {"one cell right, overlapping",
       {2, 2, 2, 2},
       {3, 2},
       false,
       {"abcde", "f.ghj", "k.lmo", "pqrst"}},
      {"one cell up and left", {2, 2, 2, 2}, {1, 1}, false, {"ghcde", "lm.ij", "k..no", "pqrst"}},
      {"copied down", {1, 1, 2, 1}, {1, 3}, true, {"abcde", "fghij", "abmno", "pqrst"}},
      {"partly off the matrix", {1, 1, 2, 2}, {5, 3}, false, {"..cde", "..hij", "klmna", "pqrsf"}},
      {"entirely off the matrix",
       {1, 1, 2, 2},
       {7, 1},
       false,
       {"..cde", "..hij", "klmno", "pqrst"}},
      {"the area cut to the matrix first",
       {4, 3, 5, 5},
       {1, 1},
       false,
       {"nocde", "sthij", "klm..", "pqr.."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // In "one cell right", columns 2–3 move one column right and the vacated column 2 becomes '.';
    // reading g h / l m intact shows the source is read before the destination is written.
    // "Entirely off the matrix" still clears the originals though nothing lands. In the last case,
    // {4, 3, 5, 5} is cut to columns 4–5 and rows 3–4 (n o / s t) before moving, so the 99s beyond
    // the edge are never picked up.
    const std::optional<CellPatch> patch = MoveCells(document_, 1, c.area, c.to, c.keep_originals);
    ASSERT_TRUE(patch.has_value());
    EXPECT_EQ(patch->Layer(), 1);
    EXPECT_EQ(Cells(1), c.layer1);
    EXPECT_EQ(Cells(2), (Grid{"abcde", "fghij", "klmno", "pqrst"}));
    EXPECT_TRUE(OutsideUntouched());
    ExpectUndoRestores({*patch});
  }
}

TEST_F(BlockOperations, AMoveThatChangesNoCellMakesNoPatch) {
  Fill(1, {".....", ".aa..", ".aa..", "....."});
  const quint64 changes = document_.ChangeCount();
  // Moving an area onto itself changes nothing.
  EXPECT_FALSE(MoveCells(document_, 1, CellRect{2, 2, 2, 2}, {2, 2}, false).has_value());
  // Copying the empty columns 4–5, rows 1–2 onto the equally empty rows 3–4 changes nothing.
  EXPECT_FALSE(MoveCells(document_, 1, CellRect{4, 1, 2, 2}, {4, 3}, true).has_value());
  // An area wholly outside the 5 x 4 matrix has nothing to move.
  EXPECT_FALSE(MoveCells(document_, 1, CellRect{7, 7, 2, 2}, {1, 1}, false).has_value());
  EXPECT_EQ(document_.ChangeCount(), changes);
  EXPECT_EQ(Cells(1), (Grid{".....", ".aa..", ".aa..", "....."}));
}

}  // namespace
}  // namespace kletko
