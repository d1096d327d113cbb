// Open: what it loads, what it keeps, its calls, and the files it refuses.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "file_commands.h"
#include "format_fixtures.h"

namespace kletko::testing {
namespace {

// The open dialog as the fake records it: the title, then the matrix filter.
const QString kOpenDialog = QStringLiteral("Open|Open|Файл матрицы (*.mtx)");

// The calls of a successful load once progress values are removed; the maximum is rows times
// layers plus 255, the last value MatrixProgressValues yields.
QStringList LoadedCalls(int progress_maximum) {
  return {QStringLiteral("ProgressShow"),
          QStringLiteral("ProgressCaption|") + kLoadingCaption,
          QStringLiteral("ProgressMaximum|%1").arg(progress_maximum),
          QStringLiteral("ProgressHide"),
          QStringLiteral("PaintTools"),
          QStringLiteral("UpdateCaption")};
}

using OpenCommandTest = CommandFixture;

TEST_F(OpenCommandTest, LoadsCellsAndShapesWithTheDocumentedCalls) {
  const QByteArray cells = PatternBytes(100 * 100 * 2, 1);
  const QByteArray shapes = PatternBytes(51200, 2);
  const QString path =
      files_.Write(QStringLiteral("map.mtx"), MatrixFileBytes(100, 100, 2, cells, shapes));
  ui_.open_names.push_back(path);

  EXPECT_TRUE(OpenCommand(document_, ui_));

  // 100 rows in each of 2 layers give 200 row steps, then codes 0..255 add rows + code, so the
  // maximum is 200 + 255 = 455 and there are 456 values.
  EXPECT_EQ(ui_.CallsWithoutProgressValues(), QStringList{kOpenDialog} + LoadedCalls(455));
  const QList<int> values = ui_.progress_values;
  EXPECT_EQ(values, MatrixProgressValues(200));
  ASSERT_EQ(values.size(), 200 + 256);
  EXPECT_EQ(values[199], 200);    // the last row of cells
  EXPECT_EQ(values.last(), 455);  // code 255
  EXPECT_EQ(document_.Geometry().Width(), 100);
  EXPECT_EQ(document_.Geometry().Height(), 100);
  EXPECT_EQ(document_.Geometry().LayerCount(), 2);
  EXPECT_TRUE(SameBytes(cells, CellBlockOf(document_)));
  EXPECT_TRUE(SameBytes(shapes, ShapeBlockOf(document_)));
  EXPECT_EQ(document_.FilePath(), path);
  EXPECT_FALSE(document_.Modified());
  // The caption is refreshed once, with the new path and the modified flag already cleared.
  EXPECT_EQ(ui_.captions, QStringList{QStringLiteral("Клеткограф - ") + path});
  ExpectNoSurprises();
}

TEST_F(OpenCommandTest, KeepsLabelsSelectionViewSizeAndCellsOutsideTheFile) {
  SetDimensions(document_, 20, 20, 2);
  document_.Geometry().SetViewWidth(7);
  document_.Geometry().SetViewHeight(6);
  FillCells(document_, 3);
  const Label label{'a', 0, 0xC0, 0, 0, 0, 0, 0, 0, 'z'};
  document_.SetLabel(0, label);
  document_.SetLabel(5, label);
  document_.SetSelectedCode(9);
  // Both are taken before the open; everything outside the loaded cells must still equal them
  // afterwards.
  const QByteArray store_before = DocumentSnapshot::Of(document_).cells;
  const QByteArray labels_before = DocumentSnapshot::Of(document_).labels;
  const QByteArray cells = PatternBytes(25, 4);
  ui_.open_names.push_back(files_.Write(QStringLiteral("small.mtx"),
                                        MatrixFileBytes(5, 5, 1, cells, PatternBytes(51200, 5))));

  ASSERT_TRUE(OpenCommand(document_, ui_));

  QByteArray expected_store = store_before;
  // The store is 1000 columns wide, so cell (column, row) of layer 1 is at (row - 1) * 1000 +
  // column - 1; only these 25 bytes take the file's values, and the rest of the store, layer 2
  // included, keeps seed 3's pattern.
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 5; ++column)
      expected_store[(row - 1) * 1000 + column - 1] = cells[(row - 1) * 5 + column - 1];
  }
  EXPECT_TRUE(SameBytes(expected_store, DocumentSnapshot::Of(document_).cells));
  // The old dimensions are set back before reading, through At, cells that lie outside the opened
  // 5 x 5 x 1 matrix.
  SetDimensions(document_, 20, 20, 2);
  EXPECT_EQ(document_.Cells().At(6, 1, 1), CellPattern(6, 1, 1, 3));
  EXPECT_EQ(document_.Cells().At(20, 20, 2), CellPattern(20, 20, 2, 3));
  EXPECT_EQ(DocumentSnapshot::Of(document_).labels, labels_before);
  EXPECT_EQ(document_.SelectedCode(), 9);
  EXPECT_EQ(document_.Geometry().ViewWidth(), 7);
  EXPECT_EQ(document_.Geometry().ViewHeight(), 6);
}

struct ViewCase {
  const char* name;
  int first_column, first_row, current_layer;  // before the open, in a 1000 x 1000 x 3 matrix
  int width, height, layers;                   // of the file
};

void PrintTo(const ViewCase& c, std::ostream* out) {
  *out << c.name;
}

class OpenViewPosition : public OpenCommandTest, public ::testing::WithParamInterface<ViewCase> {};

// The width's high byte is applied before the low one, so it limits the first column on its own.
TEST_P(OpenViewPosition, HighBytesLimitTheViewPosition) {
  const ViewCase& c = GetParam();
  SetDimensions(document_, 1000, 1000, 3);
  document_.Geometry().SetFirstColumn(c.first_column);
  document_.Geometry().SetFirstRow(c.first_row);
  document_.Geometry().SetCurrentLayer(c.current_layer);
  const qint64 cell_count = qint64{c.width} * c.height * c.layers;
  ui_.open_names.push_back(
      files_.Write(QStringLiteral("view.mtx"),
                   MatrixFileBytes(c.width, c.height, c.layers, PatternBytes(cell_count, 6),
                                   PatternBytes(51200, 7))));

  ASSERT_TRUE(OpenCommand(document_, ui_));

  const MatrixGeometry& g = document_.Geometry();
  // The bound is the high byte alone: width 300 has high byte 1, so column 600 must drop to 1;
  // width 1000 has high byte 3, so column 5 must drop to 3 or below; max with 1 keeps the bound at
  // 1 when the high byte is 0.
  EXPECT_LE(g.FirstColumn(), std::max(1, c.width / 256));
  EXPECT_LE(g.FirstRow(), std::max(1, c.height / 256));
  EXPECT_LE(g.CurrentLayer(), std::max(1, c.layers));
  EXPECT_GE(g.FirstColumn(), 1);
  EXPECT_GE(g.FirstRow(), 1);
  EXPECT_GE(g.CurrentLayer(), 1);
  EXPECT_EQ(g.Width(), c.width);
  EXPECT_EQ(g.Height(), c.height);
  EXPECT_EQ(g.LayerCount(), c.layers);
  // The view size is never set in these cases and must stay 10 x 10 whatever the file's size.
  EXPECT_EQ(g.ViewWidth(), 10);
  EXPECT_EQ(g.ViewHeight(), 10);
}

// Height 600 has high byte 2, so row 700 must drop to 2 or below; with a zero width and layer
// count every position must still stay at 1 or above.
INSTANTIATE_TEST_SUITE_P(Files, OpenViewPosition,
                         ::testing::Values(ViewCase{"NarrowFileFromColumn600", 600, 1, 1, 300, 10,
                                                    1},
                                           ViewCase{"WideFileFromColumn5", 5, 1, 1, 1000, 1, 1},
                                           ViewCase{"TallFileFromRow700", 1, 700, 1, 1, 600, 1},
                                           ViewCase{"OneLayerFromLayer3", 1, 1, 3, 2, 2, 1},
                                           ViewCase{"NoColumnsNoLayers", 600, 600, 3, 0, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ZeroCase {
  const char* name;
  int width, height, layers;
};

void PrintTo(const ZeroCase& c, std::ostream* out) {
  *out << c.name;
}

class OpenZeroDimension : public OpenCommandTest, public ::testing::WithParamInterface<ZeroCase> {};

// A zero dimension means zero cells, so the shape block follows the head directly and starts at
// position 15.
TEST_P(OpenZeroDimension, LoadsShapesFromPosition15AndNoCell) {
  const ZeroCase& c = GetParam();
  FillCells(document_, 8);
  const QByteArray store_before = DocumentSnapshot::Of(document_).cells;
  const QByteArray shapes = PatternBytes(51200, 9);
  ui_.open_names.push_back(
      files_.Write(QStringLiteral("zero.mtx"), HeadFor(c.width, c.height, c.layers) + shapes));

  ASSERT_TRUE(OpenCommand(document_, ui_));

  EXPECT_EQ(document_.Geometry().Width(), c.width);
  EXPECT_EQ(document_.Geometry().Height(), c.height);
  EXPECT_EQ(document_.Geometry().LayerCount(), c.layers);
  EXPECT_TRUE(SameBytes(shapes, ShapeBlockOf(document_)));
  // The whole store stays as filled and, as checked below, no error is shown.
  EXPECT_TRUE(SameBytes(store_before, DocumentSnapshot::Of(document_).cells));
  EXPECT_GE(document_.Geometry().FirstColumn(), 1);
  EXPECT_GE(document_.Geometry().FirstRow(), 1);
  EXPECT_GE(document_.Geometry().CurrentLayer(), 1);
  EXPECT_FALSE(ui_.calls.join(u'\n').contains(QStringLiteral("Error|")));
}

INSTANTIATE_TEST_SUITE_P(Heads, OpenZeroDimension,
                         ::testing::Values(ZeroCase{"Width", 0, 5, 2}, ZeroCase{"Height", 5, 0, 2},
                                           ZeroCase{"Layers", 5, 5, 0}, ZeroCase{"All", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenCommandTest, BytesAfterTheShapesAreIgnored) {
  const QByteArray cells = PatternBytes(6, 10);
  const QByteArray shapes = PatternBytes(51200, 11);
  // The 500 bytes past the shape block must not reach the document or cause a refusal.
  ui_.open_names.push_back(files_.Write(
      QStringLiteral("long.mtx"), MatrixFileBytes(3, 2, 1, cells, shapes) + QByteArray(500, 'z')));

  ASSERT_TRUE(OpenCommand(document_, ui_));

  EXPECT_TRUE(SameBytes(cells, CellBlockOf(document_)));
  EXPECT_TRUE(SameBytes(shapes, ShapeBlockOf(document_)));
}

// A file that fails its checks, described by how to make it and the message it must give.
struct BadFileCase {
  const char* name;
  // Runs when the test runs, creates the file in that test's folder and returns the path the open
  // dialog is to give back.
  std::function<QString(const TempFiles&)> make;
  // Points at one of the header's message constants, which exist for the whole run.
  const QString* message;
};

void PrintTo(const BadFileCase& c, std::ostream* out) {
  *out << c.name;
}

QString WriteFile(const TempFiles& files, const QByteArray& bytes) {
  return files.Write(QStringLiteral("bad.mtx"), bytes);
}

QByteArray ValidFile() {
  return MatrixFileBytes(10, 10, 1, PatternBytes(100, 12), PatternBytes(51200, 13));
}

// The position is 1-based, like the format's documented positions.
QByteArray WithByte(QByteArray bytes, int position, char value) {
  bytes[position - 1] = value;
  return bytes;
}

// The head is written from raw bytes, followed by exactly the cells it announces and a full shape
// block, so a refusal can only come from the dimension values; 3, 233 is 3 * 256 + 233 = 1001.
QByteArray FullBody(int b10, int b11, int b12, int b13, int b14) {
  const qint64 cells = qint64{b10 * 256 + b11} * (b12 * 256 + b13) * b14;
  return RawHead(b10, b11, b12, b13, b14) + PatternBytes(cells, 14) + PatternBytes(51200, 15);
}

const std::vector<BadFileCase>& BadMatrixFiles() {
  // Fewer than 9 bytes, or a signature differing in any byte, case included, gives the
  // unknown-format message; a matching signature with a short head, cut cells or shapes, a width
  // or height above 1000, more than 3 layers, or a path that is not a readable file gives the open
  // error. Width65535 also has no body at all.
  static const std::vector<BadFileCase> cases = {
      {"EmptyFile", [](const TempFiles& f) { return WriteFile(f, {}); }, &kUnknownFormat},
      {"EightSignatureBytes", [](const TempFiles& f) { return WriteFile(f, "Tegrin1."); },
       &kUnknownFormat},
      {"FifthByteDiffers",
       [](const TempFiles& f) { return WriteFile(f, WithByte(ValidFile(), 5, 'j')); },
       &kUnknownFormat},
      {"NinthByteDiffers",
       [](const TempFiles& f) { return WriteFile(f, WithByte(ValidFile(), 9, '1')); },
       &kUnknownFormat},
      {"LowerCaseSignature",
       [](const TempFiles& f) { return WriteFile(f, WithByte(ValidFile(), 1, 't')); },
       &kUnknownFormat},
      {"SignatureAlone", [](const TempFiles& f) { return WriteFile(f, "Tegrin1.0"); }, &kOpenError},
      {"ThirteenBytes", [](const TempFiles& f) { return WriteFile(f, ValidFile().left(13)); },
       &kOpenError},
      {"HeadWithoutBody", [](const TempFiles& f) { return WriteFile(f, ValidFile().left(14)); },
       &kOpenError},
      {"CellsCutShort", [](const TempFiles& f) { return WriteFile(f, ValidFile().left(60)); },
       &kOpenError},
      {"LastShapeByteMissing",
       [](const TempFiles& f) { return WriteFile(f, ValidFile().chopped(1)); }, &kOpenError},
      {"Width1001", [](const TempFiles& f) { return WriteFile(f, FullBody(3, 233, 0, 1, 1)); },
       &kOpenError},
      {"Height1001", [](const TempFiles& f) { return WriteFile(f, FullBody(0, 1, 3, 233, 1)); },
       &kOpenError},
      {"FourLayers", [](const TempFiles& f) { return WriteFile(f, FullBody(0, 2, 0, 2, 4)); },
       &kOpenError},
      {"Width65535", [](const TempFiles& f) { return WriteFile(f, RawHead(255, 255, 0, 1, 1)); },
       &kOpenError},
      {"MissingFile", [](const TempFiles& f) { return f.Path(QStringLiteral("none.mtx")); },
       &kOpenError},
      {"Directory",
       [](const TempFiles& f) {
         // The folder is created under a .mtx name, so the name alone does not reveal that it is
         // no file.
         QDir().mkpath(f.Path(QStringLiteral("dir.mtx")));
         return f.Path(QStringLiteral("dir.mtx"));
       },
       &kOpenError},
  };
  return cases;
}

class OpenBadFile : public OpenCommandTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(OpenBadFile, ReportsAndChangesNothing) {
  // Column 600, row 15 and layer 2 are values that applying any part of a refused head would
  // change, so the snapshot would catch a partial open.
  SetDimensions(document_, 1000, 20, 2);
  document_.Geometry().SetFirstColumn(600);
  document_.Geometry().SetFirstRow(15);
  document_.Geometry().SetCurrentLayer(2);
  FillCells(document_, 16);
  FillShapes(document_, 17);
  document_.SetLabel(3, Label{'q'});
  document_.SetSelectedCode(3);
  document_.SetFilePath(QStringLiteral("/somewhere/old.mtx"));
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  ui_.open_names.push_back(GetParam().make(files_));

  EXPECT_FALSE(OpenCommand(document_, ui_));

  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
  ASSERT_FALSE(ui_.calls.isEmpty());
  EXPECT_EQ(ui_.calls.first(), kOpenDialog);
  const QStringList errors = ui_.calls.filter(QStringLiteral("Error|"));
  // Exactly one error is shown, and it carries the case's message.
  EXPECT_EQ(errors, QStringList{QStringLiteral("Error|") + *GetParam().message});
  for (const char* redraw : {"PaintTools", "SelectTool", "UpdateCaption"})
    EXPECT_FALSE(ui_.calls.contains(QLatin1String(redraw))) << redraw;
  // Progress, when shown, is hidden as the very last call, after the error.
  if (ui_.calls.contains(QStringLiteral("ProgressShow"))) {
    EXPECT_EQ(ui_.calls.last(), QStringLiteral("ProgressHide"));
  }
  ExpectNoSurprises();
}

INSTANTIATE_TEST_SUITE_P(Files, OpenBadFile, ::testing::ValuesIn(BadMatrixFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenCommandTest, CancelledDialogChangesNothingAndReportsNothing) {
  FillCells(document_, 18);
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  // An empty name is how the scripted dialog reports a cancelled choice.
  ui_.open_names.push_back(QString());

  EXPECT_FALSE(OpenCommand(document_, ui_));

  EXPECT_EQ(ui_.calls, QStringList{kOpenDialog});
  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
  ExpectNoSurprises();
}

TEST_F(OpenCommandTest, ModifiedDocumentIsAskedAboutAndCancelStops) {
  document_.SetModified(true);
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  ui_.answers.push_back(Answer::Cancel);

  EXPECT_FALSE(OpenCommand(document_, ui_));

  // Cancel at the save question stops before the open dialog is even shown.
  EXPECT_EQ(ui_.calls, QStringList{kSaveChangesOnOpen});
  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
  ExpectNoSurprises();
}

TEST_F(OpenCommandTest, AnswerNoOpensWithoutSaving) {
  const QString old_path = files_.Write(QStringLiteral("old.mtx"), QByteArray("previous"));
  document_.SetFilePath(old_path);
  document_.SetModified(true);
  const QString path =
      files_.Write(QStringLiteral("new.mtx"),
                   MatrixFileBytes(2, 2, 1, PatternBytes(4, 19), PatternBytes(51200, 20)));
  ui_.answers.push_back(Answer::No);
  ui_.open_names.push_back(path);

  EXPECT_TRUE(OpenCommand(document_, ui_));

  EXPECT_EQ(ui_.CallsWithoutProgressValues(),
            (QStringList{kSaveChangesOnOpen, kOpenDialog} + LoadedCalls(2 + 255)));
  // Answer No leaves the old file untouched.
  EXPECT_EQ(TempFiles::Read(old_path), QByteArray("previous"));
  EXPECT_EQ(document_.FilePath(), path);
  EXPECT_FALSE(document_.Modified());
  ExpectNoSurprises();
}

TEST_F(OpenCommandTest, AnswerYesSavesTheTitledDocumentFirst) {
  SetDimensions(document_, 3, 3, 1);
  FillCells(document_, 21);
  FillShapes(document_, 22);
  const QString old_path = files_.Write(QStringLiteral("old.mtx"), QByteArray("previous"));
  document_.SetFilePath(old_path);
  document_.SetModified(true);
  // Computed before the open, because the open replaces the document's contents.
  const QByteArray expected_save = ExpectedMatrixFile(document_);
  const QString path =
      files_.Write(QStringLiteral("new.mtx"),
                   MatrixFileBytes(2, 2, 1, PatternBytes(4, 23), PatternBytes(51200, 24)));
  ui_.answers.push_back(Answer::Yes);
  ui_.open_names.push_back(path);

  EXPECT_TRUE(OpenCommand(document_, ui_));

  const QStringList calls = ui_.CallsWithoutProgressValues();
  ASSERT_GE(calls.size(), 2);
  EXPECT_EQ(calls.first(), kSaveChangesOnOpen);
  EXPECT_TRUE(calls.contains(kOpenDialog));
  // The saving caption comes before the open dialog, so the document is written to its own path
  // before the new file is chosen.
  EXPECT_LT(calls.indexOf(QStringLiteral("ProgressCaption|") + kSavingCaption),
            calls.indexOf(kOpenDialog));
  EXPECT_TRUE(SameBytes(expected_save, TempFiles::Read(old_path)));
  EXPECT_EQ(document_.FilePath(), path);
  EXPECT_FALSE(document_.Modified());
  // Two caption refreshes: one after saving under the old path, one after opening the new file.
  EXPECT_EQ(ui_.captions, (QStringList{QStringLiteral("Клеткограф - ") + old_path,
                                       QStringLiteral("Клеткограф - ") + path}));
  ExpectNoSurprises();
}

}  // namespace
}  // namespace kletko::testing
