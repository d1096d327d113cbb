// The block value type: copying it out of the document, mirroring and turning it.
#include "cell_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document.h"

namespace kletko {
namespace {

// A block written as text: one string per row, layers one after another, one character per
// cell giving its code ('a' is 1, 'b' 2 ...).
CellBlock BlockOf(int width, int layers, const std::vector<std::string>& rows) {
  // Like LetterBlock in the block-operations tests but with no '.' case: every character maps from
  // 'a' = 1. Row i goes to y = i % height on layer i / height.
  const int height = static_cast<int>(rows.size()) / layers;
  CellBlock block(width, height, layers);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    for (int x = 0; x < width; ++x)
      block.Set(x, i % height, i / height, static_cast<uint8_t>(rows[i][x] - 'a' + 1));
  }
  return block;
}

// Reads layers one after another, so the result has the same stacked shape that BlockOf takes.
std::vector<std::string> RowsOf(const CellBlock& block) {
  std::vector<std::string> rows;
  for (int layer = 0; layer < block.LayerCount(); ++layer) {
    for (int y = 0; y < block.Height(); ++y) {
      std::string row;
      for (int x = 0; x < block.Width(); ++x)
        row += static_cast<char>('a' + block.At(x, y, layer) - 1);
      rows.push_back(row);
    }
  }
  return rows;
}

TEST(CellBlock, SizesOfZeroMakeAnEmptyBlock) {
  for (const auto& [width, height, layers] :
       std::vector<std::tuple<int, int, int>>{{0, 5, 1}, {5, 0, 1}, {5, 5, 0}, {-1, 5, 1}}) {
    // A zero or negative size on any axis collapses all three sizes to 0, not just the offending
    // one.
    const CellBlock block(width, height, layers);
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_EQ(block.Width(), 0);
    EXPECT_EQ(block.Height(), 0);
    EXPECT_EQ(block.LayerCount(), 0);
  }
  // A 2 x 2 x 1 block needs 4 codes. Three codes also yield an empty block rather than a partial
  // one.
  EXPECT_TRUE(CellBlock(2, 2, 1, std::vector<uint8_t>(3)).IsEmpty()) << "codes of another count";
}

// A 3 x 2 block in two layers, whose every cell differs, through each way of turning it.
TEST(CellBlock, MirrorsAndTurnsEveryLayer) {
  const CellBlock block = BlockOf(3, 2, {"abc", "def", "ghi", "jkl"});
  struct Case {
    const char* name;
    // Each transform is a const member returning a new block, so the same `block` feeds every case
    // unchanged.
    CellBlock (CellBlock::*change)() const;
    int width, height;
    std::vector<std::string> rows;
  };
  // Turning clockwise swaps width and height: a 3 x 2 block becomes 2 x 3. The new row y reads old
  // column y from the bottom row up, so the first row of the result is "da".
  const Case cases[] = {
      {"left-right", &CellBlock::MirroredLeftRight, 3, 2, {"cba", "fed", "ihg", "lkj"}},
      {"top-bottom", &CellBlock::MirroredTopBottom, 3, 2, {"def", "abc", "jkl", "ghi"}},
      {"clockwise", &CellBlock::TurnedClockwise, 2, 3, {"da", "eb", "fc", "jg", "kh", "li"}},
      {"anticlockwise",
       &CellBlock::TurnedAnticlockwise,
       2,
       3,
       {"cf", "be", "ad", "il", "hk", "gj"}},
  };
  for (const Case& c : cases) {
    const CellBlock changed = (block.*c.change)();
    EXPECT_EQ(changed.Width(), c.width) << c.name;
    EXPECT_EQ(changed.Height(), c.height) << c.name;
    EXPECT_EQ(changed.LayerCount(), 2) << c.name;
    EXPECT_EQ(RowsOf(changed), c.rows) << c.name;
  }
}

TEST(CellBlock, FourQuarterTurnsAndTwoMirrorsGiveTheBlockBack) {
  CellBlock block = BlockOf(4, 1, {"abcd", "efgh", "ijkl"});
  // A source is set so that the equality checks below also cover the source surviving the turns
  // and mirrors.
  block.SetSource(CellPosition{7, 9});
  EXPECT_EQ(block.TurnedClockwise().TurnedClockwise().TurnedClockwise().TurnedClockwise(), block);
  EXPECT_EQ(block.TurnedClockwise().TurnedAnticlockwise(), block);
  EXPECT_EQ(block.MirroredLeftRight().MirroredLeftRight(), block);
  EXPECT_EQ(block.MirroredTopBottom().MirroredTopBottom(), block);
  // Two mirrors are a half turn.
  EXPECT_EQ(block.MirroredLeftRight().MirroredTopBottom(),
            block.TurnedClockwise().TurnedClockwise());
  // A turn keeps the source position of the block it came from.
  EXPECT_EQ(block.TurnedAnticlockwise().Source(), block.Source());
}

TEST(CellBlock, OneRowTurnsIntoOneColumn) {
  const CellBlock row = BlockOf(4, 1, {"abcd"});
  // Clockwise, the first cell becomes the top of the column. Anticlockwise, the last cell does.
  EXPECT_EQ(RowsOf(row.TurnedClockwise()), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(RowsOf(row.TurnedAnticlockwise()), (std::vector<std::string>{"d", "c", "b", "a"}));
}

// A 6 x 5 matrix of 3 layers whose cell (c, r, l) holds 80 (l - 1) + 10 r + c; cells beyond the
// dimensions hold 99.
class CopyBlockTest : public ::testing::Test {
 protected:
  // Codes are 80 (l − 1) + 10 r + c, at most 160 + 50 + 6 = 216, so they fit a byte. The loops run
  // to 8 so that cells past width 6 and height 5 hold 99, which a copy must never pick up.
  void SetUp() override {
    MatrixGeometry& geometry = document_.Geometry();
    geometry.SetWidth(6);
    geometry.SetHeight(5);
    geometry.SetLayerCount(3);
    for (int layer = 1; layer <= 3; ++layer) {
      for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
          const bool inside = column <= 6 && row <= 5;
          document_.SetCell(
              column, row, layer,
              static_cast<uint8_t>(inside ? 80 * (layer - 1) + 10 * row + column : 99));
        }
      }
    }
  }

  Document document_;
};

TEST_F(CopyBlockTest, CopiesTheAreaOfTheGivenLayersCutToTheMatrix) {
  struct Case {
    const char* name;
    CellRect area;
    int first_layer, layer_count;
    int width, height, layers;
    CellPosition source;
    std::vector<int> codes;
  };
  // CellRect is left, top, width, height. Codes are listed layer by layer, then row, then column.
  // "One cell" on layer 2 at (2, 3) is 80 + 30 + 2 = 112. {-1, 0, 3, 3} on layer 3 is cut to
  // column 1, rows 1–2, giving 171 and 181, and the source moves to the cut corner (1, 1).
  const Case cases[] = {
      {"one cell", CellRect{2, 3, 1, 1}, 2, 1, 1, 1, 1, {2, 3}, {112}},
      {"two by two on layer 1", CellRect{5, 4, 2, 2}, 1, 1, 2, 2, 1, {5, 4}, {45, 46, 55, 56}},
      {"cut at the right and bottom",
       CellRect{5, 4, 4, 4},
       1,
       1,
       2,
       2,
       1,
       {5, 4},
       {45, 46, 55, 56}},
      {"cut at the left and top", CellRect{-1, 0, 3, 3}, 3, 1, 1, 2, 1, {1, 1}, {171, 181}},
      {"every layer", CellRect{6, 5, 1, 1}, 1, 3, 1, 1, 3, {6, 5}, {56, 136, 216}},
      {"layers cut to the layer count",
       CellRect{1, 1, 2, 1},
       2,
       3,
       2,
       1,
       2,
       {1, 1},
       {91, 92, 171, 172}},
  };
  for (const Case& c : cases) {
    const CellBlock block = CopyBlock(document_, c.area, c.first_layer, c.layer_count);
    EXPECT_EQ(block.Width(), c.width) << c.name;
    EXPECT_EQ(block.Height(), c.height) << c.name;
    EXPECT_EQ(block.LayerCount(), c.layers) << c.name;
    EXPECT_EQ(block.Source(), c.source) << c.name;
    // Copied out as ints so that a mismatch prints numbers rather than raw bytes.
    std::vector<int> codes(block.Codes().begin(), block.Codes().end());
    EXPECT_EQ(codes, c.codes) << c.name;
  }
}

TEST_F(CopyBlockTest, AnAreaOutsideTheMatrixGivesAnEmptyBlock) {
  for (const CellRect& area :
       {CellRect{7, 1, 2, 2}, CellRect{1, 6, 2, 2}, CellRect{-3, -3, 3, 3}, CellRect{}})
    EXPECT_TRUE(CopyBlock(document_, area, 1, 1).IsEmpty()) << area.left << "," << area.top;
  // Layer 4 does not exist in a 3-layer matrix, so even an area inside it gives an empty block.
  EXPECT_TRUE(CopyBlock(document_, CellRect{1, 1, 2, 2}, 4, 1).IsEmpty()) << "no such layer";
}

}  // namespace
}  // namespace kletko
