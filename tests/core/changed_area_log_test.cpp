// The record of where cells changed: what a reader is shown since the number it kept, when it is
// told to redraw everything instead, and that every kind of write to the document's cells feeds it.
#include "changed_area_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "area_operations.h"
#include "document.h"

namespace kletko {
namespace {

struct Seen {
  bool listed = false;
  std::vector<ChangedArea> areas;
};

Seen Since(const ChangedAreaLog& log, uint64_t seen) {
  Seen result;
  result.listed = log.Since(seen, [&](const ChangedArea& area) { result.areas.push_back(area); });
  return result;
}

TEST(ChangedAreaLogTest, ListsWhatCameSinceTheNumberAReaderKept) {
  ChangedAreaLog log;
  const uint64_t start = log.End();
  log.Add(1, {3, 4, 1, 1});
  const uint64_t middle = log.End();
  log.Add(2, {1, 1, 5, 2});
  log.Add(2, {0, 0, 0, 0});  // an empty area is no change

  const Seen all = Since(log, start);
  EXPECT_TRUE(all.listed);
  EXPECT_EQ(all.areas, (std::vector<ChangedArea>{{1, {3, 4, 1, 1}}, {2, {1, 1, 5, 2}}}));
  EXPECT_EQ(Since(log, middle).areas, (std::vector<ChangedArea>{{2, {1, 1, 5, 2}}}));
  const Seen none = Since(log, log.End());
  EXPECT_TRUE(none.listed);
  EXPECT_TRUE(none.areas.empty());
}

TEST(ChangedAreaLogTest, AReaderTooFarBehindOrBeforeEverythingRedrawsAll) {
  ChangedAreaLog log;
  const uint64_t start = log.End();
  for (size_t i = 0; i < ChangedAreaLog::kCapacity; ++i)
    log.Add(1, {1, 1, 1, 1});
  EXPECT_TRUE(Since(log, start).listed) << "exactly the capacity is still kept";
  log.Add(1, {2, 2, 1, 1});
  EXPECT_FALSE(Since(log, start).listed) << "the oldest area was dropped";
  EXPECT_EQ(Since(log, log.End() - 1).areas.size(), 1u);

  const uint64_t before_everything = log.End();
  log.AddEverything();
  EXPECT_FALSE(Since(log, before_everything).listed);
  const uint64_t after_everything = log.End();
  EXPECT_TRUE(Since(log, after_everything).listed);
  log.Add(3, {1, 2, 3, 4});
  EXPECT_EQ(Since(log, after_everything).areas, (std::vector<ChangedArea>{{3, {1, 2, 3, 4}}}));
  EXPECT_FALSE(Since(log, before_everything).listed);
}

// Every way cells are written reports the cells it touched, or everything.
TEST(ChangedAreaLogTest, EveryWriteOfCellsIsRecorded) {
  struct Case {
    const char* write;
    std::function<void(Document&)> run;
    bool listed;
    std::vector<ChangedArea> areas;
  };
  const uint8_t row[4] = {1, 2, 3, 4};
  const std::vector<Case> cases = {
      {"a painted cell", [](Document& d) { d.SetCell(3, 2, 2, 9); }, true, {{2, {3, 2, 1, 1}}}},
      {"a cell painted with its own code", [](Document& d) { d.SetCell(3, 2, 2, 0); }, true, {}},
      {"a row read from a file",
       [&](Document& d) { d.SetRow(5, 1, row, 4); },
       true,
       {{1, {1, 5, 4, 1}}}},
      {"a rectangle",
       [](Document& d) {
         FillRectangle(d, 3, {2, 3, 4, 2}, 7);
       },
       true,
       {{3, {2, 3, 4, 2}}}},
      {"a fill's patch gives its bounds",
       [](Document& d) { FloodFill(d, 1, 1, 1, 6); },
       true,
       {{1, {1, 1, 8, 6}}}},
      {"New's clearing", [](Document& d) { d.ClearCells(); }, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    Document document;
    document.Geometry().SetWidth(8);
    document.Geometry().SetHeight(6);
    document.Geometry().SetLayerCount(3);
    const uint64_t seen = document.ChangedAreas().End();
    c.run(document);
    const Seen result = Since(document.ChangedAreas(), seen);
    EXPECT_EQ(result.listed, c.listed);
    EXPECT_EQ(result.areas, c.areas);
  }
}

// Undo and redo of a short paint stroke name its cells on their layers, neighbours along a row
// as one area; a long one names the rows it spans.
TEST(ChangedAreaLogTest, StrokesUndoneAndRedoneNameTheirCells) {
  Document document;
  const CellChangeLog stroke = {{static_cast<uint32_t>(MatrixCells::Index(7, 3, 2)), 0, 5},
                                {static_cast<uint32_t>(MatrixCells::Index(1000, 1000, 3)), 0, 6}};
  const std::vector<ChangedArea> cells = {{2, {7, 3, 1, 1}}, {3, {1000, 1000, 1, 1}}};
  uint64_t seen = document.ChangedAreas().End();
  document.ReapplyCellChanges(stroke);
  EXPECT_EQ(Since(document.ChangedAreas(), seen).areas, cells);
  seen = document.ChangedAreas().End();
  document.RevertCellChanges(stroke);
  EXPECT_EQ(Since(document.ChangedAreas(), seen).areas, cells);

  // Neighbours along a row, in either order, are one area.
  CellChangeLog along_row;
  for (int column = 9; column >= 3; --column)
    along_row.push_back({static_cast<uint32_t>(MatrixCells::Index(column, 4, 1)), 0, 1});
  along_row.push_back({static_cast<uint32_t>(MatrixCells::Index(10, 4, 1)), 0, 1});
  along_row.push_back({static_cast<uint32_t>(MatrixCells::Index(10, 5, 1)), 0, 1});
  seen = document.ChangedAreas().End();
  document.RevertCellChanges(along_row);
  EXPECT_EQ(Since(document.ChangedAreas(), seen).areas,
            (std::vector<ChangedArea>{{1, {3, 4, 8, 1}}, {1, {10, 5, 1, 1}}}));

  // A long stroke is the band of whole rows it spans, or everything when it spans layers.
  CellChangeLog long_stroke;
  for (int i = 0; i < 100; ++i)
    long_stroke.push_back(
        {static_cast<uint32_t>(MatrixCells::Index(1 + i * 7, 20 + i % 5, 2)), 0, 1});
  seen = document.ChangedAreas().End();
  document.ReapplyCellChanges(long_stroke);
  EXPECT_EQ(Since(document.ChangedAreas(), seen).areas,
            (std::vector<ChangedArea>{{2, {1, 20, kMaxColumns, 5}}}));
  long_stroke.push_back({static_cast<uint32_t>(MatrixCells::Index(1, 1, 3)), 0, 1});
  seen = document.ChangedAreas().End();
  document.RevertCellChanges(long_stroke);
  EXPECT_FALSE(Since(document.ChangedAreas(), seen).listed);
}

TEST(ChangedAreaLogTest, OnlyShapeChangesCountAsShapeChanges) {
  Document document;
  const quint64 before = document.ShapesChangeCount();
  document.SetCell(1, 1, 1, 3);
  Label label{};
  label[0] = 'A';
  document.SetLabel(3, label);
  EXPECT_EQ(document.ShapesChangeCount(), before);
  Symbol shapes{};
  shapes[0].SetField(kFieldKind, 1);
  document.SetShapes(3, shapes);
  EXPECT_EQ(document.ShapesChangeCount(), before + 1);
  document.ClearSymbolShapes();
  EXPECT_EQ(document.ShapesChangeCount(), before + 2);
}

}  // namespace
}  // namespace kletko
