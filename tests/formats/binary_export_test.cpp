// The raw binary export: the cells alone, nothing else, and the document untouched.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "export_command.h"
#include "format_fixtures.h"

namespace kletko::testing {
namespace {

// The record the fake interface keeps of the save dialog; every export in this file starts with
// it.
const QString kSaveDialog = QStringLiteral("Save|Save|Бинарный файл (*.bin)");

// The full call list of a successful export, progress values left out. The maximum is one step per
// row of each layer: the 10 x 10 x 1 start-up document gives 10, and a 3 x 2 x 2 one gives 2 rows
// x 2 layers = 4.
QStringList ExportCalls(int progress_maximum) {
  return {kSaveDialog, QStringLiteral("ProgressShow"),
          QStringLiteral("ProgressCaption|") + kSavingCaption,
          QStringLiteral("ProgressMaximum|%1").arg(progress_maximum),
          QStringLiteral("ProgressHide")};
}

// Reads a byte at a 1-based position, so positions line up with the 1-based cell coordinates
// below. The cast to uint8_t keeps codes above 127 from coming out negative.
int At(const QByteArray& bytes, int position) {
  return static_cast<uint8_t>(bytes.at(position - 1));
}

class BinaryExport : public CommandFixture {
 protected:
  // Filled cells make a misplaced byte show up. The shapes are there so that any of them reaching
  // the file would break the exact sizes and byte checks below.
  void SetUp() override {
    FillCells(document_, 1);
    FillShapes(document_, 2);
  }
};

TEST_F(BinaryExport, StartUpDocumentGivesOneHundredBytes) {
  const QString path = files_.Path(QStringLiteral("cells.bin"));
  ui_.save_names.push_back(path);

  EXPECT_TRUE(ExportBinaryCommand(document_, ui_));

  const QByteArray bytes = TempFiles::Read(path);
  // 10 x 10 x 1 cells at one byte each, with no header or trailer.
  ASSERT_EQ(bytes.size(), 100);
  EXPECT_EQ(At(bytes, 1), document_.Cells().At(1, 1, 1));
  // Byte 11 is the first cell of row 2: with width 10 the position is (y - 1) * 10 + x, so x runs
  // fastest.
  EXPECT_EQ(At(bytes, 11), document_.Cells().At(1, 2, 1));
  EXPECT_EQ(At(bytes, 100), document_.Cells().At(10, 10, 1));
  EXPECT_TRUE(SameBytes(CellBlockOf(document_), bytes));
  EXPECT_EQ(ui_.CallsWithoutProgressValues(), ExportCalls(10));
  // Progress steps 1 to 10 are reported, one per row.
  EXPECT_EQ(ui_.progress_values, Range(1, 10));
  ExpectNoSurprises();
}

TEST_F(BinaryExport, LayersFollowEachOtherRowByRow) {
  // Three wide, two high and two layers make 12 bytes, with all of layer 1 before layer 2.
  SetDimensions(document_, 3, 2, 2);
  const QString path = files_.Path(QStringLiteral("cells.bin"));
  ui_.save_names.push_back(path);

  EXPECT_TRUE(ExportBinaryCommand(document_, ui_));

  const QByteArray bytes = TempFiles::Read(path);
  ASSERT_EQ(bytes.size(), 12);
  // Position 4 = (2 - 1) * 3 + 1: row 2 starts after the 3 cells of row 1.
  EXPECT_EQ(At(bytes, 4), document_.Cells().At(1, 2, 1));
  // Position 7 = 3 * 2 + 1: layer 2 starts after the 6 cells of layer 1, and its last cell (3, 2)
  // is at 6 + 3 + 3 = 12.
  EXPECT_EQ(At(bytes, 7), document_.Cells().At(1, 1, 2));
  EXPECT_EQ(At(bytes, 12), document_.Cells().At(3, 2, 2));
  EXPECT_TRUE(SameBytes(CellBlockOf(document_), bytes));
  EXPECT_EQ(ui_.CallsWithoutProgressValues(), ExportCalls(4));
  EXPECT_EQ(ui_.progress_values, Range(1, 4));
}

TEST_F(BinaryExport, LeavesTheDocumentItsFlagAndCaptionAlone) {
  // A set path and a set modified flag let the snapshot catch the export changing either one.
  document_.SetFilePath(QStringLiteral("/x/doc.mtx"));
  document_.SetModified(true);
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  ui_.save_names.push_back(files_.Path(QStringLiteral("cells.bin")));

  EXPECT_TRUE(ExportBinaryCommand(document_, ui_));

  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
  EXPECT_FALSE(ui_.calls.contains(QStringLiteral("UpdateCaption")));
  // The caption still shows the document's own path with the modified mark, not the exported file.
  EXPECT_EQ(document_.CaptionText(), QStringLiteral("Клеткограф - /x/doc.mtx*"));
}

TEST_F(BinaryExport, OverALongerFileAsksAndLeavesExactlyTheCells) {
  SetDimensions(document_, 3, 2, 2);
  // An existing 5000-byte file, much longer than the 12 bytes to be written. After the Yes answer
  // the file must hold exactly the cells, so none of the old bytes may remain past them.
  const QString path = files_.Write(QStringLiteral("cells.bin"), PatternBytes(5000, 3));
  ui_.save_names.push_back(path);
  ui_.answers.push_back(Answer::Yes);

  EXPECT_TRUE(ExportBinaryCommand(document_, ui_));

  ASSERT_GE(ui_.calls.size(), 2);
  // The replace question comes right after the save dialog, before any progress call.
  EXPECT_EQ(ui_.calls[1], kReplaceQuestion);
  EXPECT_TRUE(SameBytes(CellBlockOf(document_), TempFiles::Read(path)));
  ExpectNoSurprises();
}

TEST_F(BinaryExport, RefusedReplaceWritesNothing) {
  // A non-empty file and a No answer: the export returns false right after the question and the
  // four bytes stay.
  const QString path = files_.Write(QStringLiteral("cells.bin"), QByteArray("keep"));
  ui_.save_names.push_back(path);
  ui_.answers.push_back(Answer::No);

  EXPECT_FALSE(ExportBinaryCommand(document_, ui_));

  EXPECT_EQ(ui_.calls, (QStringList{kSaveDialog, kReplaceQuestion}));
  EXPECT_EQ(TempFiles::Read(path), QByteArray("keep"));
  ExpectNoSurprises();
}

TEST_F(BinaryExport, EmptyTargetAsksNothingAndCancelWritesNothing) {
  // An existing empty file gets no replace question, as the exact call list shows. The second
  // queued name is empty and is taken as a cancelled dialog.
  const QString path = files_.Write(QStringLiteral("cells.bin"), QByteArray());
  ui_.save_names = {path, QString()};

  EXPECT_TRUE(ExportBinaryCommand(document_, ui_));
  EXPECT_EQ(ui_.CallsWithoutProgressValues(), ExportCalls(10));
  EXPECT_EQ(TempFiles::Read(path).size(), 100);

  ui_.calls.clear();
  // After a cancel, the export returns false and only the dialog was called.
  EXPECT_FALSE(ExportBinaryCommand(document_, ui_));
  EXPECT_EQ(ui_.calls, QStringList{kSaveDialog});
  ExpectNoSurprises();
}

TEST_F(BinaryExport, FailedWriteReportsAndHidesTheProgress) {
  // A folder at the target path makes the write fail.
  QDir().mkpath(files_.Path(QStringLiteral("cells.bin")));
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  ui_.save_names.push_back(files_.Path(QStringLiteral("cells.bin")));
  ui_.answers.push_back(Answer::Yes);  // in case the folder counts as a non-empty file

  EXPECT_FALSE(ExportBinaryCommand(document_, ui_));

  ASSERT_GE(ui_.calls.size(), 3);
  // The error comes before the progress is hidden, and these are the last two calls, so a failed
  // write still closes the progress.
  EXPECT_EQ(ui_.calls.sliced(ui_.calls.size() - 2),
            (QStringList{QStringLiteral("Error|") + kSaveError, QStringLiteral("ProgressHide")}));
  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
  // The failed export leaves the folder in place.
  EXPECT_TRUE(QFileInfo(files_.Path(QStringLiteral("cells.bin"))).isDir());
}

}  // namespace
}  // namespace kletko::testing
