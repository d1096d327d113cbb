/*
 * Tests Document, which holds the cell matrix, the shapes and label of each code, the geometry,
 * the selected code, and a file path with a modified flag. Each test builds a fresh Document,
 * writes through its setters and reads the results back through Cells(), Symbols() and Geometry().
 * Most tests also watch ChangeCount, which is expected to rise by exactly one for each write that
 * alters something and to stay put for a write that does not. The caption and the untitled state
 * depend only on the path and the modified flag, and only the path "*" means untitled.
 */
#include "document.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "qt_printers.h"

namespace kletko {
namespace {

// Walks every layer and row up to the capacity constants rather than the current geometry, so
// storage beyond the shown dimensions is checked too. Layers and rows count from 1, while the row
// view indexes columns from 0.
bool AllCellsZero(const Document& document) {
  for (int layer = 1; layer <= kMaxLayers; ++layer) {
    for (int row = 1; row <= kMaxRows; ++row) {
      const uint8_t* cells = document.Cells().Row(row, layer);
      for (int i = 0; i < kMaxColumns; ++i) {
        if (cells[i] != 0)
          return false;
      }
    }
  }
  return true;
}

TEST(Document, StartsUntitledUnchangedAndEmpty) {
  const Document document;
  EXPECT_EQ(document.FilePath(), QStringLiteral("*"));
  EXPECT_TRUE(document.IsUntitled());
  EXPECT_FALSE(document.Modified());
  EXPECT_EQ(document.SelectedCode(), 0);
  EXPECT_EQ(document.CaptionText(), QStringLiteral("Клеткограф"));
  // The expected dimensions come from a geometry reset the same way, so this test does not repeat
  // the start-up numbers.
  MatrixGeometry start_up;
  start_up.ResetToStartUp();
  EXPECT_EQ(document.Geometry().Columns(), start_up.Columns());
  EXPECT_EQ(document.Geometry().Rows(), start_up.Rows());
  EXPECT_EQ(document.Geometry().Layers(), start_up.Layers());
  EXPECT_TRUE(AllCellsZero(document));
  EXPECT_FALSE(document.Symbols().HasAnyShapeByte());
  // Every code from 0 to kCodeCount - 1 must start with an all-zero label, just as no shape byte
  // may be set.
  for (int code = 0; code < kCodeCount; ++code)
    EXPECT_EQ(document.Symbols().LabelOf(code), Label{}) << "code " << code;
}

TEST(Document, CaptionInEveryState) {
  struct Case {
    QString path;
    bool modified;
    QString caption;
  };
  // An untitled document shows only the program name, whether modified or not. A named one appends
  // " - " and the path, plus a trailing star when modified.
  const Case cases[] = {
      {QStringLiteral("*"), false, QStringLiteral("Клеткограф")},
      {QStringLiteral("*"), true, QStringLiteral("Клеткограф")},
      {QStringLiteral("C:\\Игры\\level1.mtx"), false,
       QStringLiteral("Клеткограф - C:\\Игры\\level1.mtx")},
      {QStringLiteral("C:\\Игры\\level1.mtx"), true,
       QStringLiteral("Клеткограф - C:\\Игры\\level1.mtx*")},
      // Only the single star means untitled.
      {QStringLiteral("/maps/*.mtx"), false, QStringLiteral("Клеткограф - /maps/*.mtx")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString() + (c.modified ? " modified" : " unchanged"));
    Document document;
    document.SetFilePath(c.path);
    document.SetModified(c.modified);
    EXPECT_EQ(document.CaptionText(), c.caption);
    EXPECT_EQ(document.IsUntitled(), c.path == QStringLiteral("*"));
  }
}

// The steps share one document and run in order, so each result depends on the steps before it.
// For example, "cell to 7 again" reports no change only because the previous step already stored
// 7, and "empty label" changes code 255 only because "label" set a byte there first.
TEST(Document, WritesReportChangesAndCountOnlyThen) {
  struct Step {
    const char* name;
    std::function<bool(Document&)> write;
    bool changed;
  };
  Symbol shapes{};
  shapes[0].SetField(kFieldKind, 2);
  shapes[19].SetField(10, 1);  // a reserved byte is part of the shapes too
  Label label{};
  // One non-zero byte is enough for this label to differ from the empty one.
  label[0] = 0xC4;
  const Step steps[] = {
      {"cell to 7", [](Document& d) { return d.SetCell(3, 4, 2, 7); }, true},
      {"cell to 7 again", [](Document& d) { return d.SetCell(3, 4, 2, 7); }, false},
      {"cell back to 0", [](Document& d) { return d.SetCell(3, 4, 2, 0); }, true},
      {"empty cell to 0", [](Document& d) { return d.SetCell(9, 9, 1, 0); }, false},
      {"cell at capacity corner", [](Document& d) { return d.SetCell(1000, 1000, 3, 255); }, true},
      {"shapes", [&](Document& d) { return d.SetShapes(17, shapes); }, true},
      {"same shapes", [&](Document& d) { return d.SetShapes(17, shapes); }, false},
      {"empty shapes on empty code", [](Document& d) { return d.SetShapes(18, Symbol{}); }, false},
      {"label", [&](Document& d) { return d.SetLabel(255, label); }, true},
      {"same label", [&](Document& d) { return d.SetLabel(255, label); }, false},
      {"empty label", [](Document& d) { return d.SetLabel(255, Label{}); }, true},
  };
  Document document;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const quint64 before = document.ChangeCount();
    EXPECT_EQ(step.write(document), step.changed);
    // A write that reports a change must add exactly one to ChangeCount, even when it rewrites a
    // whole set of shapes. A write that reports none must add nothing.
    EXPECT_EQ(document.ChangeCount() - before, step.changed ? 1u : 0u);
  }
  // In the final state, the cell set to 7 and back reads 0 again, and the corner at column 1000,
  // row 1000, layer 3 keeps 255.
  EXPECT_EQ(document.Cells().At(3, 4, 2), 0);
  EXPECT_EQ(document.Cells().At(1000, 1000, 3), 255);
  EXPECT_EQ(document.Symbols().Shapes(17), shapes);
  EXPECT_EQ(document.Symbols().LabelOf(255), Label{});
  // Writes to the document never touch its identity.
  EXPECT_FALSE(document.Modified());
  EXPECT_TRUE(document.IsUntitled());
}

// Neighbours that differ in one coordinate, and the corners of the capacity, each get their own
// value i + 1, so none is 0. Reading all of them back unchanged shows that no two addresses share
// a byte.
TEST(Document, CellsAreAddressedWithoutOverlap) {
  struct Cell {
    int column, row, layer;
  };
  const Cell cells[] = {{1, 1, 1},    {2, 1, 1},    {1, 2, 1},       {1, 1, 2},      {1, 1, 3},
                        {1000, 1, 1}, {1, 1000, 1}, {1000, 1000, 1}, {1000, 1000, 3}};
  Document document;
  for (size_t i = 0; i < std::size(cells); ++i)
    document.SetCell(cells[i].column, cells[i].row, cells[i].layer, static_cast<uint8_t>(i + 1));
  for (size_t i = 0; i < std::size(cells); ++i) {
    EXPECT_EQ(document.Cells().At(cells[i].column, cells[i].row, cells[i].layer), i + 1)
        << "cell " << cells[i].column << "," << cells[i].row << "," << cells[i].layer;
  }
  // This cell was never written, so any overlap with the cells above would show up here.
  EXPECT_EQ(document.Cells().At(2, 2, 1), 0);
}

// The file formats read and write whole rows and the shape block; these views must agree with
// cell and field access.
TEST(Document, RowViewMatchesCellAccess) {
  // The row view indexes columns from 0, so column 1 is row[0] and column 1000 is row[999].
  Document document;
  document.SetCell(1, 7, 2, 11);
  document.SetCell(2, 7, 2, 12);
  document.SetCell(1000, 7, 2, 13);
  const uint8_t* row = document.Cells().Row(7, 2);
  EXPECT_EQ(row[0], 11);
  EXPECT_EQ(row[1], 12);
  EXPECT_EQ(row[999], 13);
  EXPECT_EQ(document.Cells().Row(8, 2)[0], 0);

  // The values cycle through 1..250 (i = 0 gives 1, and i = 250 gives 1 again), so no entry is 0
  // and any column that SetRow skipped would read 0.
  std::vector<uint8_t> codes(kMaxColumns);
  for (int i = 0; i < kMaxColumns; ++i)
    codes[i] = static_cast<uint8_t>(i % 250 + 1);
  const quint64 before = document.ChangeCount();
  // Only the first four codes are copied, into columns 1 to 4. Column 5 stays 0, and the whole
  // call counts as one change.
  document.SetRow(3, 3, codes.data(), 4);
  EXPECT_EQ(document.ChangeCount() - before, 1u);
  EXPECT_EQ(document.Cells().At(1, 3, 3), 1);
  EXPECT_EQ(document.Cells().At(4, 3, 3), 4);
  EXPECT_EQ(document.Cells().At(5, 3, 3), 0);
  // A full-width write to the last row must land in every column without spilling into other rows
  // or layers.
  document.SetRow(1000, 1, codes.data(), kMaxColumns);
  for (int column = 1; column <= kMaxColumns; ++column)
    ASSERT_EQ(document.Cells().At(column, 1000, 1), codes[column - 1]) << "column " << column;
  EXPECT_EQ(document.Cells().At(1, 1, 2), 0);
}

// Bytes 1..200 go in as one code's block. Each shape takes ten bytes, so shape 1 begins with byte
// 11. Fields count from 1 with the kind as the first byte, so Field(2) is the second byte and
// Field(10) of shape 19 is the last byte, 200.
TEST(Document, ShapeBytesFollowFileOrder) {
  Document document;
  uint8_t bytes[kShapeBytesPerCode];
  for (int i = 0; i < kShapeBytesPerCode; ++i)
    bytes[i] = static_cast<uint8_t>(i + 1);
  document.SetShapeBytes(3, bytes);
  const Symbol& shapes = document.Symbols().Shapes(3);
  EXPECT_EQ(shapes[0].Kind(), 1);
  EXPECT_EQ(shapes[0].Field(2), 2);
  EXPECT_EQ(shapes[0].Color(), 3);
  EXPECT_EQ(shapes[0].X1(), 4);
  EXPECT_EQ(shapes[0].Y1(), 5);
  EXPECT_EQ(shapes[0].X2(), 6);
  EXPECT_EQ(shapes[0].Y2(), 7);
  EXPECT_EQ(shapes[1].Kind(), 11);
  EXPECT_EQ(shapes[19].Field(10), 200);
  // Code 3 starts 600 bytes into the block; codes 2 and 4 stay empty.
  const uint8_t* block = document.Symbols().ShapeBlock();
  // Code 3's first byte holds 1 and its last byte, at 4 × kShapeBytesPerCode - 1, holds 200. The
  // bytes just before and just after belong to codes 2 and 4, which stay zero.
  EXPECT_EQ(block[3 * kShapeBytesPerCode], 1);
  EXPECT_EQ(block[3 * kShapeBytesPerCode - 1], 0);
  EXPECT_EQ(block[4 * kShapeBytesPerCode - 1], 200);
  EXPECT_EQ(block[4 * kShapeBytesPerCode], 0);
}

// The pattern yields values from 1 to 255 and never 0, so a cell cleared by shrinking would show
// up as a mismatch.
TEST(Document, CellsOutsideDimensionsSurviveShrinkAndGrow) {
  Document document;
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(20);
  geometry.SetHeight(20);
  geometry.SetLayerCount(3);
  const auto pattern = [](int column, int row, int layer) {
    return static_cast<uint8_t>((column * 20 + row + layer * 7) % 255 + 1);
  };
  for (int layer = 1; layer <= 3; ++layer) {
    for (int row = 1; row <= 20; ++row) {
      for (int column = 1; column <= 20; ++column)
        document.SetCell(column, row, layer, pattern(column, row, layer));
    }
  }
  // Shrinking to 5 × 5 on one layer and growing back must leave the stored cells outside the
  // smaller dimensions as they were.
  geometry.SetWidth(5);
  geometry.SetHeight(5);
  geometry.SetLayerCount(1);
  geometry.SetWidth(20);
  geometry.SetHeight(20);
  geometry.SetLayerCount(3);
  for (int layer = 1; layer <= 3; ++layer) {
    for (int row = 1; row <= 20; ++row) {
      for (int column = 1; column <= 20; ++column) {
        ASSERT_EQ(document.Cells().At(column, row, layer), pattern(column, row, layer))
            << "cell " << column << "," << row << "," << layer;
      }
    }
  }
}

// A new document starts with code 0 selected, so selecting 0 emits nothing. Selecting 255 twice
// emits once, and that one real change counts once in ChangeCount.
TEST(Document, SelectedCodeSignalsOnlyRealChanges) {
  Document document;
  int signals_seen = 0;
  QObject::connect(&document, &Document::SelectedCodeChanged, [&] { ++signals_seen; });
  const quint64 before = document.ChangeCount();
  document.SetSelectedCode(0);
  EXPECT_EQ(signals_seen, 0);
  document.SetSelectedCode(255);
  document.SetSelectedCode(255);
  EXPECT_EQ(signals_seen, 1);
  EXPECT_EQ(document.SelectedCode(), 255);
  EXPECT_EQ(document.ChangeCount() - before, 1u);
}

// Setting the first column is a geometry change that counts for the document, while repeating the
// same value counts nothing.
TEST(Document, GeometryChangesCountForTheDocument) {
  Document document;
  const quint64 before = document.ChangeCount();
  document.Geometry().SetFirstColumn(4);
  document.Geometry().SetFirstColumn(4);
  EXPECT_EQ(document.ChangeCount() - before, 1u);
}

}  // namespace
}  // namespace kletko
