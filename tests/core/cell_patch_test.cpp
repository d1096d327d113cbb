// Patches made from wanted codes, as moves and pastes make them: exact cells at any offset and
// width, codes kept once when they are all the same, and application both ways.
#include "cell_patch_builder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "document.h"

namespace kletko {
namespace {

constexpr int kLayer = 3;

// Random codes from a small set, so runs of equal cells and cells that already hold the wanted
// code both occur.
std::vector<uint8_t> RandomCodes(std::mt19937& random, size_t count, int kinds) {
  std::vector<uint8_t> codes(count);
  for (uint8_t& code : codes)
    code = static_cast<uint8_t>(random() % static_cast<unsigned>(kinds));
  return codes;
}

// Every cell of the store's first 300 columns and 20 rows of the layer.
std::vector<uint8_t> Snapshot(const Document& document) {
  std::vector<uint8_t> cells;
  for (int row = 1; row <= 20; ++row) {
    const uint8_t* line = document.Cells().Row(row, kLayer);
    cells.insert(cells.end(), line, line + 300);
  }
  return cells;
}

TEST(CellPatch, HoldsExactlyTheDifferingCellsAtAnyOffsetAndWidth) {
  struct Case {
    CellRect area;
    int kinds;  // of codes, in the cells and in the wanted rows
  };
  const Case cases[] = {
      {{1, 1, 1, 1}, 2},     {{1, 1, 64, 3}, 2},   {{37, 2, 150, 7}, 3},  {{5, 4, 63, 9}, 2},
      {{200, 1, 65, 20}, 4}, {{64, 3, 129, 5}, 1}, {{2, 2, 200, 1}, 256}, {{9, 1, 3, 17}, 2},
  };
  std::mt19937 random(19);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.area.left << "," << c.area.top << " " << c.area.width
                                      << "x" << c.area.height);
    Document document;
    for (int row = 1; row <= 20; ++row)
      document.SetRow(row, kLayer, RandomCodes(random, 300, c.kinds).data(), 300);
    const std::vector<uint8_t> before = Snapshot(document);
    const std::vector<uint8_t> wanted =
        RandomCodes(random, static_cast<size_t>(c.area.Area()), c.kinds);

    CellPatchBuilder builder(document.Cells(), kLayer, c.area);
    for (int row = 0; row < c.area.height; ++row)
      builder.AddRow(wanted.data() + static_cast<size_t>(row) * c.area.width);
    const std::optional<CellPatch> patch = builder.Finish();

    std::vector<uint8_t> after = before;
    size_t changed = 0;
    for (int row = 0; row < c.area.height; ++row) {
      for (int i = 0; i < c.area.width; ++i) {
        const size_t place = static_cast<size_t>(c.area.top - 1 + row) * 300 + c.area.left - 1 + i;
        const uint8_t code = wanted[static_cast<size_t>(row) * c.area.width + i];
        changed += after[place] != code;
        after[place] = code;
      }
    }
    if (changed == 0) {
      EXPECT_FALSE(patch.has_value());
      continue;
    }
    ASSERT_TRUE(patch.has_value());
    EXPECT_EQ(patch->ChangedCount(), changed);
    EXPECT_EQ(Snapshot(document), before) << "the builder only reads";
    for (int row = 1; row <= 20; ++row) {
      for (int column = 1; column <= 300; ++column) {
        const size_t place = static_cast<size_t>(row - 1) * 300 + column - 1;
        ASSERT_EQ(patch->Changes(column, row), before[place] != after[place])
            << column << "," << row;
      }
    }
    document.ApplyPatch(*patch, PatchDirection::Forward);
    EXPECT_EQ(Snapshot(document), after);
    document.ApplyPatch(*patch, PatchDirection::Backward);
    EXPECT_EQ(Snapshot(document), before);
  }
}

TEST(CellPatch, KeepsCodesOnceWhenTheyAreAllTheSame) {
  struct Case {
    const char* name;
    std::vector<uint8_t> cells;   // one row
    std::vector<uint8_t> wanted;  // the same length
    bool old_constant;
    bool new_constant;
    size_t changed;
  };
  const Case cases[] = {
      {"a fill over one code", {4, 4, 1, 4}, {7, 7, 1, 7}, true, true, 3},
      {"a fill over varying codes", {4, 5, 6, 4}, {7, 7, 7, 7}, false, true, 4},
      {"a paste over one code", {0, 0, 0, 0}, {1, 0, 2, 3}, true, false, 3},
      {"a paste over varying codes", {9, 8, 7, 6}, {1, 2, 3, 4}, false, false, 4},
      {"one cell", {4, 4, 4, 4}, {4, 4, 9, 4}, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document document;
    document.SetRow(1, kLayer, c.cells.data(), static_cast<int>(c.cells.size()));
    CellPatchBuilder builder(document.Cells(), kLayer, {1, 1, static_cast<int>(c.cells.size()), 1});
    builder.AddRow(c.wanted.data());
    const auto patch = builder.Finish();
    ASSERT_TRUE(patch.has_value());
    EXPECT_EQ(patch->ChangedCount(), c.changed);
    EXPECT_EQ(patch->OldCodes().IsConstant(), c.old_constant);
    EXPECT_EQ(patch->NewCodes().IsConstant(), c.new_constant);
    // A constant costs no memory of its own; per-cell codes one byte each.
    EXPECT_EQ(patch->OldCodes().HeapBytes(), c.old_constant ? 0 : c.changed);
    EXPECT_EQ(patch->NewCodes().HeapBytes(), c.new_constant ? 0 : c.changed);
    document.ApplyPatch(*patch, PatchDirection::Forward);
    EXPECT_EQ(std::vector<uint8_t>(document.Cells().Row(1, kLayer),
                                   document.Cells().Row(1, kLayer) + c.cells.size()),
              c.wanted);
  }
}

// A block pasted over two layers, as two patches: each keeps to its own layer.
TEST(CellPatch, PatchesOfSeveralLayersStayOnTheirLayers) {
  Document document;
  std::vector<CellPatch> patches;
  for (int layer = 1; layer <= 2; ++layer) {
    CellPatchBuilder builder(document.Cells(), layer, {10, 10, 2, 2});
    const uint8_t row[] = {static_cast<uint8_t>(layer), static_cast<uint8_t>(layer + 10)};
    builder.AddRow(row);
    builder.AddRow(row);
    patches.push_back(*builder.Finish());
  }
  for (const CellPatch& patch : patches)
    document.ApplyPatch(patch, PatchDirection::Forward);
  EXPECT_EQ(document.Cells().At(11, 11, 1), 11);
  EXPECT_EQ(document.Cells().At(10, 10, 2), 2);
  EXPECT_EQ(document.Cells().At(10, 10, 3), 0);
  for (const CellPatch& patch : patches)
    document.ApplyPatch(patch, PatchDirection::Backward);
  EXPECT_EQ(document.Cells().At(11, 11, 1), 0);
  EXPECT_EQ(document.Cells().At(10, 10, 2), 0);
}

}  // namespace
}  // namespace kletko
