// Rectangles, flood fills and replaces on small matrices drawn as pictures, each checked for
// the cells it leaves, the patch it returns and the undo and redo of that patch; then the sizes
// that matter at the largest matrix: no recursion and at most 2.5 bytes a changed cell.
#include "area_operations.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kletko {
namespace {

// A matrix drawn as rows of digits, one digit a cell's code.
using Picture = std::vector<std::string>;

constexpr int kLayer = 2;
// What the store holds outside the matrix and on the other layers: never to be touched.
constexpr uint8_t kOutside = 200;

struct Scene {
  explicit Scene(const Picture& picture) {
    MatrixGeometry& geometry = document.Geometry();
    geometry.SetWidth(static_cast<int>(picture[0].size()));
    geometry.SetHeight(static_cast<int>(picture.size()));
    geometry.SetLayerCount(3);
    for (int layer = 1; layer <= kMaxLayers; ++layer) {
      for (int row = 1; row <= 12; ++row) {
        for (int column = 1; column <= 12; ++column)
          document.SetCell(column, row, layer, kOutside);
      }
    }
    Draw(picture);
  }

  void Draw(const Picture& picture) {
    for (size_t row = 0; row < picture.size(); ++row) {
      for (size_t column = 0; column < picture[row].size(); ++column) {
        document.SetCell(static_cast<int>(column) + 1, static_cast<int>(row) + 1, kLayer,
                         static_cast<uint8_t>(picture[row][column] - '0'));
      }
    }
  }

  // The layer's cells inside the matrix, as a picture.
  Picture Cells() const {
    const MatrixGeometry& geometry = document.Geometry();
    Picture picture;
    for (int row = 1; row <= geometry.Height(); ++row) {
      std::string line;
      for (int column = 1; column <= geometry.Width(); ++column)
        line += static_cast<char>('0' + document.Cells().At(column, row, kLayer));
      picture.push_back(line);
    }
    return picture;
  }

  // Whether every cell outside the matrix and on the other layers still holds kOutside.
  bool OutsideUntouched() const {
    const MatrixGeometry& geometry = document.Geometry();
    for (int layer = 1; layer <= kMaxLayers; ++layer) {
      for (int row = 1; row <= 12; ++row) {
        for (int column = 1; column <= 12; ++column) {
          const bool inside =
              layer == kLayer && column <= geometry.Width() && row <= geometry.Height();
          if (!inside && document.Cells().At(column, row, layer) != kOutside)
            return false;
        }
      }
    }
    return true;
  }

  Document document;
};

enum class Operation { Rectangle, Fill, Replace };

// Runs an operation as the field's gestures do: a rectangle from (column, row) to (column2,
// row2), a fill or a replace of the code that (column, row) holds.
std::optional<CellPatch> RunOperation(Scene& scene, Operation operation, int column, int row,
                                      int column2, int row2, uint8_t code) {
  switch (operation) {
    case Operation::Rectangle:
      return FillRectangle(scene.document, kLayer, CellRect::Spanning(column, row, column2, row2),
                           code);
    case Operation::Fill:
      return FloodFill(scene.document, kLayer, column, row, code);
    case Operation::Replace:
      return ReplaceCode(scene.document, kLayer, scene.document.Cells().At(column, row, kLayer),
                         code);
  }
  return std::nullopt;
}

TEST(AreaOperations, ChangeExactlyTheCellsTheyShouldAndUndoAndRedoThem) {
  struct Case {
    const char* name;
    Picture before;
    Operation operation;
    int column, row, column2, row2;
    uint8_t code;
    Picture after;
  };
  const Picture plain = {"00000", "00000", "00000", "00000"};
  const Picture framed = {"00000", "01110", "01110", "00000"};
  const Case cases[] = {
      // The same rectangle spanned from each of its corners.
      {"rectangle from top left", plain, Operation::Rectangle, 2, 2, 4, 3, 1, framed},
      {"rectangle from bottom right", plain, Operation::Rectangle, 4, 3, 2, 2, 1, framed},
      {"rectangle from top right", plain, Operation::Rectangle, 4, 2, 2, 3, 1, framed},
      {"rectangle from bottom left", plain, Operation::Rectangle, 2, 3, 4, 2, 1, framed},
      {"one-cell rectangle",
       plain,
       Operation::Rectangle,
       3,
       3,
       3,
       3,
       5,
       {"00000", "00000", "00500", "00000"}},
      // Reaching outside the matrix on every side: cut to it.
      {"rectangle cut at the top left",
       plain,
       Operation::Rectangle,
       -3,
       0,
       2,
       2,
       4,
       {"44000", "44000", "00000", "00000"}},
      {"rectangle cut at the bottom right",
       plain,
       Operation::Rectangle,
       4,
       3,
       40,
       99,
       4,
       {"00000", "00000", "00044", "00044"}},
      {"rectangle over the whole matrix and beyond",
       plain,
       Operation::Rectangle,
       0,
       0,
       6,
       5,
       9,
       {"99999", "99999", "99999", "99999"}},
      {"rectangle wholly outside", plain, Operation::Rectangle, 6, 1, 9, 4, 9, plain},
      // Only the cells that differ are written; the rest of the rectangle is no part of it.
      {"rectangle partly holding the code",
       framed,
       Operation::Rectangle,
       1,
       1,
       3,
       4,
       1,
       {"11100", "11110", "11110", "11100"}},
      {"rectangle already holding the code", framed, Operation::Rectangle, 2, 2, 4, 3, 1, framed},
      {"rectangle of varying codes",
       {"12345", "67890", "12345", "67890"},
       Operation::Rectangle,
       1,
       1,
       5,
       4,
       0,
       {"00000", "00000", "00000", "00000"}},
      // Fills reach through edge neighbours only: not the hole inside, not the island beyond
      // the wall, not the cell that touches the region only at a corner.
      {"fill around a hole, not the island",
       {"00010", "02010", "00011", "11100"},
       Operation::Fill,
       1,
       1,
       0,
       0,
       7,
       {"77710", "72710", "77711", "11100"}},
      {"fill not across a diagonal",
       {"00100", "00100", "11011", "00100"},
       Operation::Fill,
       1,
       1,
       0,
       0,
       5,
       {"55100", "55100", "11011", "00100"}},
      {"fill a one-cell region",
       {"11111", "11011", "11111", "11111"},
       Operation::Fill,
       3,
       2,
       0,
       0,
       6,
       {"11111", "11611", "11111", "11111"}},
      // A winding corridor that turns back up and down: every turn must be found from both
      // sides of a run.
      {"fill a winding corridor",
       {"00000", "11110", "00000", "01111", "00100"},
       Operation::Fill,
       1,
       5,
       0,
       0,
       3,
       {"33333", "11113", "33333", "31111", "33100"}},
      // A U whose arms are reached only by going down one and coming back up the other.
      {"fill a U from the top of one arm",
       {"01010", "01010", "01010", "00010"},
       Operation::Fill,
       3,
       1,
       0,
       0,
       4,
       {"41410", "41410", "41410", "44410"}},
      {"fill the whole matrix",
       plain,
       Operation::Fill,
       3,
       2,
       0,
       0,
       8,
       {"88888", "88888", "88888", "88888"}},
      {"fill where the cell holds the code", framed, Operation::Fill, 3, 2, 0, 0, 1, framed},
      {"fill outside the matrix", plain, Operation::Fill, 6, 2, 0, 0, 1, plain},
      {"fill left of the matrix", plain, Operation::Fill, 0, 2, 0, 0, 1, plain},
      // Replace reaches every cell with the code, connected or not.
      {"replace everywhere",
       {"10010", "02010", "00011", "11100"},
       Operation::Replace,
       1,
       1,
       0,
       0,
       4,
       {"40040", "02040", "00044", "44400"}},
      {"replace with the code already present", framed, Operation::Replace, 2, 2, 0, 0, 1, framed},
      {"replace of a lone code",
       {"00000", "00000", "00090", "00000"},
       Operation::Replace,
       4,
       3,
       0,
       0,
       2,
       {"00000", "00000", "00020", "00000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene(c.before);
    const quint64 count_before = scene.document.ChangeCount();
    const std::optional<CellPatch> patch =
        RunOperation(scene, c.operation, c.column, c.row, c.column2, c.row2, c.code);
    EXPECT_EQ(scene.Cells(), c.after);
    EXPECT_TRUE(scene.OutsideUntouched());
    EXPECT_FALSE(scene.document.Modified());
    if (c.after == c.before) {
      EXPECT_FALSE(patch.has_value());
      EXPECT_EQ(scene.document.ChangeCount(), count_before);
      continue;
    }
    ASSERT_TRUE(patch.has_value());
    EXPECT_GT(scene.document.ChangeCount(), count_before);
    // The patch holds exactly the changed cells, within their tight bounds.
    EXPECT_EQ(patch->Layer(), kLayer);
    size_t changed = 0;
    int left = 99, top = 99, right = 0, bottom = 0;
    for (int row = 1; row <= static_cast<int>(c.before.size()); ++row) {
      for (int column = 1; column <= static_cast<int>(c.before[0].size()); ++column) {
        const bool differs = c.before[row - 1][column - 1] != c.after[row - 1][column - 1];
        EXPECT_EQ(patch->Changes(column, row), differs) << column << "," << row;
        if (!differs)
          continue;
        ++changed;
        left = std::min(left, column);
        top = std::min(top, row);
        right = std::max(right, column);
        bottom = std::max(bottom, row);
      }
    }
    EXPECT_EQ(patch->ChangedCount(), changed);
    EXPECT_EQ(patch->Bounds(), CellRect::Spanning(left, top, right, bottom));
    scene.document.ApplyPatch(*patch, PatchDirection::Backward);
    EXPECT_EQ(scene.Cells(), c.before);
    scene.document.ApplyPatch(*patch, PatchDirection::Forward);
    EXPECT_EQ(scene.Cells(), c.after);
    EXPECT_TRUE(scene.OutsideUntouched());
  }
}

TEST(AreaOperations, ActOnlyOnALayerOfTheMatrix) {
  Scene scene({"00", "00"});
  scene.document.Geometry().SetLayerCount(1);
  EXPECT_FALSE(FillRectangle(scene.document, kLayer, {1, 1, 2, 2}, 5));
  EXPECT_FALSE(FloodFill(scene.document, kLayer, 1, 1, 5));
  EXPECT_FALSE(ReplaceCode(scene.document, kLayer, 0, 5));
  EXPECT_FALSE(FloodFill(scene.document, 0, 1, 1, 5));
  scene.document.Geometry().SetLayerCount(3);
  EXPECT_EQ(scene.Cells(), (Picture{"00", "00"}));
  // A matrix of no width (a foreign file's dimension of 0) has no cell to act on.
  scene.document.Geometry().SetWidth(0);
  EXPECT_FALSE(FillRectangle(scene.document, kLayer, {1, 1, 2, 2}, 5));
  EXPECT_FALSE(FloodFill(scene.document, kLayer, 1, 1, 5));
  EXPECT_FALSE(ReplaceCode(scene.document, kLayer, 0, 5));
  scene.document.Geometry().SetWidth(2);
  EXPECT_EQ(scene.Cells(), (Picture{"00", "00"}));
  EXPECT_TRUE(scene.OutsideUntouched());
}

// The largest matrix: regions of a million cells and corridors that wind through all of it are
// filled without recursion, and each patch keeps at most 2.5 bytes a changed cell, so the 64 MB
// history holds at least 25 of them.
class LargestLayer : public ::testing::Test {
 protected:
  LargestLayer() {
    document.Geometry().SetWidth(kMaxColumns);
    document.Geometry().SetHeight(kMaxRows);
  }

  static void ExpectCompact(const CellPatch& patch) {
    EXPECT_LE(static_cast<double>(patch.Bytes()), 2.5 * static_cast<double>(patch.ChangedCount()));
  }

  // Every cell of layer 1 inside the matrix equals what `code_at(column, row)` gives.
  template <typename CodeAt>
  void ExpectCells(CodeAt code_at) const {
    for (int row = 1; row <= kMaxRows; ++row) {
      const uint8_t* cells = document.Cells().Row(row, 1);
      for (int column = 1; column <= kMaxColumns; ++column) {
        if (cells[column - 1] != code_at(column, row))
          FAIL() << "cell " << column << "," << row;
      }
    }
  }

  Document document;
};

TEST_F(LargestLayer, WholeLayerFillIsOneCompactPatch) {
  const auto patch = FloodFill(document, 1, 500, 500, 3);
  ASSERT_TRUE(patch.has_value());
  EXPECT_EQ(patch->ChangedCount(), 1000000u);
  EXPECT_EQ(patch->Bounds(), (CellRect{1, 1, 1000, 1000}));
  ExpectCompact(*patch);
  ExpectCells([](int, int) { return 3; });
  document.ApplyPatch(*patch, PatchDirection::Backward);
  ExpectCells([](int, int) { return 0; });
}

// A serpentine corridor: rows of walls, each open at alternate ends, so the one region runs
// back and forth a thousand times. A recursive fill would go a million calls deep.
TEST_F(LargestLayer, SerpentineCorridorIsFilledWithoutRecursion) {
  const auto wall = [](int column, int row) {
    if (row % 2 == 1)
      return false;
    const bool open_right = row % 4 == 2;
    return open_right ? column != kMaxColumns : column != 1;
  };
  for (int row = 1; row <= kMaxRows; ++row) {
    for (int column = 1; column <= kMaxColumns; ++column)
      document.SetCell(column, row, 1, wall(column, row) ? 1 : 0);
  }
  const auto patch = FloodFill(document, 1, kMaxColumns, kMaxRows - 1, 9);
  ASSERT_TRUE(patch.has_value());
  ExpectCompact(*patch);
  ExpectCells([&](int column, int row) { return wall(column, row) ? 1 : 9; });
}

TEST_F(LargestLayer, ReplaceAndRectanglesKeepTheirPatchesCompact) {
  // Every third cell holds the code to replace; the others random codes.
  std::mt19937 random(7);
  for (int row = 1; row <= kMaxRows; ++row) {
    for (int column = 1; column <= kMaxColumns; ++column) {
      const bool marked = (row * kMaxColumns + column) % 3 == 0;
      document.SetCell(column, row, 1, marked ? 12 : static_cast<uint8_t>(20 + random() % 200));
    }
  }
  const auto replace = ReplaceCode(document, 1, 12, 13);
  ASSERT_TRUE(replace.has_value());
  EXPECT_EQ(replace->ChangedCount(), 333333u);
  ExpectCompact(*replace);
  // A rectangle over random codes keeps every old code, one byte each.
  const auto rectangle = FillRectangle(document, 1, {1, 1, 1000, 1000}, 0);
  ASSERT_TRUE(rectangle.has_value());
  EXPECT_EQ(rectangle->ChangedCount(), 1000000u);
  ExpectCompact(*rectangle);
  document.ApplyPatch(*rectangle, PatchDirection::Backward);
  document.ApplyPatch(*replace, PatchDirection::Backward);
  std::mt19937 again(7);
  ExpectCells([&](int column, int row) {
    const bool marked = (row * kMaxColumns + column) % 3 == 0;
    return marked ? 12 : static_cast<uint8_t>(20 + again() % 200);
  });
}

}  // namespace
}  // namespace kletko
