// The symbol file: saving the head and shapes, loading them into another document.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <vector>

#include "file_commands.h"
#include "format_fixtures.h"
#include "symbol_commands.h"

namespace kletko::testing {
namespace {

// The open and save dialogs of the symbol commands must be called with these strings, so tests
// compare whole call lists against them.
const QString kSaveDialog = QStringLiteral("Save|Save|Условные обозначения (*.tls)");
const QString kOpenDialog = QStringLiteral("Open|Open|Условные обозначения (*.tls)");

// Reads a byte by its 1-based position, as unsigned, so At(bytes, 10) is bytes[9] and a byte of
// 0xC8 gives 200 rather than a negative number.
int At(const QByteArray& bytes, int position) {
  return static_cast<uint8_t>(bytes.at(position - 1));
}

using SymbolFileTest = CommandFixture;

// Width 300 and height 200 do not fit one byte each, so this case shows the dimensions stored as
// two bytes each.
TEST_F(SymbolFileTest, SaveWritesTheDimensionsAndEveryShapeAndChangesNothing) {
  SetDimensions(document_, 300, 200, 2);
  FillCells(document_, 1);
  FillShapes(document_, 2);
  document_.SetFilePath(QStringLiteral("/x/doc.mtx"));
  document_.SetModified(true);
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  const QString path = files_.Path(QStringLiteral("set.tls"));
  ui_.save_names.push_back(path);

  EXPECT_TRUE(SaveSymbolFileCommand(document_, ui_));

  const QByteArray bytes = TempFiles::Read(path);
  // 51214 is the 14-byte head plus the 51200-byte shape block that the next test splits the file
  // into.
  ASSERT_EQ(bytes.size(), 51214);
  // Bytes 10 to 14 hold the width as high then low byte, then the height the same way, then the
  // layer count: 300 = 1*256 + 44 gives 1, 44, and 200 gives 0, 200.
  EXPECT_EQ((QList<int>{At(bytes, 10), At(bytes, 11), At(bytes, 12), At(bytes, 13), At(bytes, 14)}),
            (QList<int>{1, 44, 0, 200, 2}));
  // The whole file must equal a head built from the same dimensions followed by the document's
  // shape block, with nothing between or after.
  EXPECT_TRUE(SameBytes(SymbolFileBytes(300, 200, 2, ShapeBlockOf(document_)), bytes));
  EXPECT_EQ(ui_.CallsWithoutProgressValues(),
            (QStringList{kSaveDialog, QStringLiteral("ProgressShow"),
                         QStringLiteral("ProgressCaption|") + kSavingCaption,
                         QStringLiteral("ProgressMaximum|255"), QStringLiteral("ProgressHide")}));
  // The progress bar steps through Range(0, 255), which matches the maximum of 255 shown above.
  EXPECT_EQ(ui_.progress_values, Range(0, 255));
  // Saving symbols writes a side file only, so the snapshot, including the path, stays exactly as
  // before.
  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
  ExpectNoSurprises();
}

// The symbol file shares the matrix file's 14-byte head, and its shapes are the matrix file's last
// 51200 bytes.
TEST_F(SymbolFileTest, ShapeBlockEqualsTheEndOfTheMatrixFile) {
  SetDimensions(document_, 6, 5, 3);
  FillCells(document_, 3);
  FillShapes(document_, 4);
  const QString symbols = files_.Path(QStringLiteral("set.tls"));
  const QString matrix = files_.Path(QStringLiteral("doc.mtx"));
  ui_.save_names.push_back(symbols);

  ASSERT_TRUE(SaveSymbolFileCommand(document_, ui_));
  ASSERT_TRUE(SaveMatrixFile(document_, ui_, matrix));

  const QByteArray symbol_bytes = TempFiles::Read(symbols);
  const QByteArray matrix_bytes = TempFiles::Read(matrix);
  EXPECT_EQ(symbol_bytes.left(14), matrix_bytes.left(14));
  EXPECT_TRUE(SameBytes(matrix_bytes.right(51200), symbol_bytes.mid(14)));
}

// An existing 100000-byte file must be asked about, at calls[1] right after the save dialog, and
// then cut to 51214 bytes, so none of its old tail survives.
TEST_F(SymbolFileTest, SaveOverALongerFileAsksAndLeavesExactly51214Bytes) {
  const QString path = files_.Write(QStringLiteral("set.tls"), PatternBytes(100000, 5));
  ui_.save_names.push_back(path);
  ui_.answers.push_back(Answer::Yes);

  EXPECT_TRUE(SaveSymbolFileCommand(document_, ui_));

  ASSERT_GE(ui_.calls.size(), 2);
  EXPECT_EQ(ui_.calls[1], kReplaceQuestion);
  EXPECT_EQ(TempFiles::Read(path).size(), 51214);
  ExpectNoSurprises();
}

// With the replace question answered No, the command returns false after just the dialog and the
// question, and the one-byte file keeps its content.
TEST_F(SymbolFileTest, SaveRefusedReplaceWritesNothing) {
  const QString path = files_.Write(QStringLiteral("set.tls"), QByteArray("x"));
  ui_.save_names.push_back(path);
  ui_.answers.push_back(Answer::No);

  EXPECT_FALSE(SaveSymbolFileCommand(document_, ui_));

  EXPECT_EQ(ui_.calls, (QStringList{kSaveDialog, kReplaceQuestion}));
  EXPECT_EQ(TempFiles::Read(path), QByteArray("x"));
  ExpectNoSurprises();
}

// An empty file needs no replace question; the second, null save name ends the next save at the
// dialog with nothing written.
TEST_F(SymbolFileTest, SaveOntoEmptyFileAsksNothingAndCancelWritesNothing) {
  const QString path = files_.Write(QStringLiteral("set.tls"), QByteArray());
  ui_.save_names = {path, QString()};

  EXPECT_TRUE(SaveSymbolFileCommand(document_, ui_));
  EXPECT_EQ(ui_.calls.filter(QStringLiteral("Ask|")), QStringList{});
  EXPECT_EQ(TempFiles::Read(path).size(), 51214);

  ui_.calls.clear();
  EXPECT_FALSE(SaveSymbolFileCommand(document_, ui_));
  EXPECT_EQ(ui_.calls, QStringList{kSaveDialog});
  ExpectNoSurprises();
}

// The chosen path lies in a folder that does not exist, so the write fails, the error shows just
// before the progress bar hides, and the folder is not created.
TEST_F(SymbolFileTest, FailedSaveReportsAndKeepsTheDocument) {
  document_.SetModified(true);
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  ui_.save_names.push_back(files_.Path(QStringLiteral("missing/set.tls")));

  EXPECT_FALSE(SaveSymbolFileCommand(document_, ui_));

  ASSERT_GE(ui_.calls.size(), 3);
  EXPECT_EQ(ui_.calls.sliced(ui_.calls.size() - 2),
            (QStringList{QStringLiteral("Error|") + kSaveError, QStringLiteral("ProgressHide")}));
  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
  EXPECT_FALSE(TempFiles::Exists(files_.Path(QStringLiteral("missing"))));
}

// A load takes the dimensions and shapes from the file, but the cells, labels, selected code and
// path stay, and the document becomes modified.
TEST_F(SymbolFileTest, LoadAppliesDimensionsAndShapesAndKeepsCellsLabelsAndPath) {
  FillCells(document_, 6);
  document_.SetLabel(0, Label{'a', 'b'});
  document_.SetLabel(255, Label{0xC0});
  document_.SetSelectedCode(7);
  document_.SetFilePath(QStringLiteral("/x/doc.mtx"));
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  const QByteArray shapes = PatternBytes(51200, 7);
  ui_.open_names.push_back(
      files_.Write(QStringLiteral("set.tls"), SymbolFileBytes(300, 200, 2, shapes)));

  EXPECT_TRUE(LoadSymbolFileCommand(document_, ui_));

  // PaintTools and UpdateCaption come only after the progress bar hides, once the loaded shapes
  // are in place.
  EXPECT_EQ(ui_.CallsWithoutProgressValues(),
            (QStringList{kOpenDialog, QStringLiteral("ProgressShow"),
                         QStringLiteral("ProgressCaption|") + kLoadingCaption,
                         QStringLiteral("ProgressMaximum|255"), QStringLiteral("ProgressHide"),
                         QStringLiteral("PaintTools"), QStringLiteral("UpdateCaption")}));
  EXPECT_EQ(ui_.progress_values, Range(0, 255));
  EXPECT_EQ(document_.Geometry().Width(), 300);
  EXPECT_EQ(document_.Geometry().Height(), 200);
  EXPECT_EQ(document_.Geometry().LayerCount(), 2);
  EXPECT_TRUE(SameBytes(shapes, ShapeBlockOf(document_)));
  const DocumentSnapshot after = DocumentSnapshot::Of(document_);
  EXPECT_TRUE(SameBytes(before.cells, after.cells));
  EXPECT_EQ(after.labels, before.labels);
  EXPECT_EQ(after.selected_code, 7);
  EXPECT_EQ(after.file_path, QStringLiteral("/x/doc.mtx"));
  EXPECT_TRUE(document_.Modified());
  // The caption shows the kept path with the modified mark appended.
  EXPECT_EQ(ui_.captions, QStringList{QStringLiteral("Клеткограф - /x/doc.mtx*")});
  ExpectNoSurprises();
}

// Without a path the caption has no path and no mark, yet the modified flag is set; NewCommand
// proves this by asking to save changes, and Cancel makes it return false.
TEST_F(SymbolFileTest, LoadIntoUntitledDocumentKeepsTheTitleAloneButMarksItModified) {
  ui_.open_names.push_back(
      files_.Write(QStringLiteral("set.tls"), SymbolFileBytes(10, 10, 1, PatternBytes(51200, 8))));

  ASSERT_TRUE(LoadSymbolFileCommand(document_, ui_));

  EXPECT_TRUE(document_.Modified());
  EXPECT_EQ(ui_.captions, QStringList{QStringLiteral("Клеткограф")});
  ui_.calls.clear();
  ui_.answers.push_back(Answer::Cancel);
  EXPECT_FALSE(NewCommand(document_, ui_));
  EXPECT_EQ(ui_.calls, QStringList{kSaveChangesOnNew});
}

// Width 300 has high byte 1 (300 = 1*256 + 44) and height 1000 has high byte 3 (1000 = 3*256 +
// 232), so the first column 600 and first row 5 drop to at most those values; layer 3 drops to 1
// because the file has one layer.
TEST_F(SymbolFileTest, LoadLimitsTheViewPositionByTheHighBytes) {
  SetDimensions(document_, 1000, 1000, 3);
  document_.Geometry().SetFirstColumn(600);
  document_.Geometry().SetFirstRow(5);
  document_.Geometry().SetCurrentLayer(3);
  ui_.open_names.push_back(files_.Write(QStringLiteral("set.tls"),
                                        SymbolFileBytes(300, 1000, 1, PatternBytes(51200, 9))));

  ASSERT_TRUE(LoadSymbolFileCommand(document_, ui_));

  EXPECT_EQ(document_.Geometry().FirstColumn(), 1);  // byte 10 is 1
  EXPECT_LE(document_.Geometry().FirstRow(), 3);     // byte 12 is 3
  EXPECT_EQ(document_.Geometry().CurrentLayer(), 1);
}

// 300 extra bytes after the shape block neither fail the load nor reach the shapes.
TEST_F(SymbolFileTest, BytesAfterTheShapesAreIgnored) {
  const QByteArray shapes = PatternBytes(51200, 10);
  ui_.open_names.push_back(files_.Write(QStringLiteral("set.tls"),
                                        SymbolFileBytes(4, 4, 1, shapes) + QByteArray(300, 'z')));

  ASSERT_TRUE(LoadSymbolFileCommand(document_, ui_));

  EXPECT_TRUE(SameBytes(shapes, ShapeBlockOf(document_)));
}

// A null open name stands for a cancelled dialog, after which nothing but the dialog was called.
TEST_F(SymbolFileTest, CancelledLoadChangesNothing) {
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  ui_.open_names.push_back(QString());

  EXPECT_FALSE(LoadSymbolFileCommand(document_, ui_));

  EXPECT_EQ(ui_.calls, QStringList{kOpenDialog});
  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
  ExpectNoSurprises();
}

// One damaged file, given by its bytes, with a pointer to the message the load must show after
// "Error|".
struct BadSymbolFile {
  const char* name;
  QByteArray bytes;
  const QString* message;
};

void PrintTo(const BadSymbolFile& c, std::ostream* out) {
  *out << c.name;
}

// A complete 20 by 20, two-layer file that the cases cut short or alter.
QByteArray ValidSymbolFile() {
  return SymbolFileBytes(20, 20, 2, PatternBytes(51200, 11));
}

// Takes the bytes by value and uses the same 1-based position as At, so the valid file passed in
// stays as it was.
QByteArray WithByte(QByteArray bytes, int position, char value) {
  bytes[position - 1] = value;
  return bytes;
}

class LoadBadSymbolFile : public SymbolFileTest,
                          public ::testing::WithParamInterface<BadSymbolFile> {};

// Geometry, view position, layer, cells, shapes and a label all differ from the defaults, so any
// part of a failed file that got applied would show in the snapshot.
TEST_P(LoadBadSymbolFile, ReportsAndChangesNothing) {
  SetDimensions(document_, 1000, 30, 3);
  document_.Geometry().SetFirstColumn(600);
  document_.Geometry().SetCurrentLayer(3);
  FillCells(document_, 12);
  FillShapes(document_, 13);
  document_.SetLabel(1, Label{'l'});
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  ui_.open_names.push_back(files_.Write(QStringLiteral("bad.tls"), GetParam().bytes));

  EXPECT_FALSE(LoadSymbolFileCommand(document_, ui_));

  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
  ASSERT_FALSE(ui_.calls.isEmpty());
  EXPECT_EQ(ui_.calls.first(), kOpenDialog);
  // Exactly one error is shown, and it is the message this case expects.
  EXPECT_EQ(ui_.calls.filter(QStringLiteral("Error|")),
            QStringList{QStringLiteral("Error|") + *GetParam().message});
  EXPECT_FALSE(ui_.calls.contains(QStringLiteral("PaintTools")));
  EXPECT_FALSE(ui_.calls.contains(QStringLiteral("UpdateCaption")));
  // Where the progress bar was shown, it must also be hidden at the very end, even on failure.
  if (ui_.calls.contains(QStringLiteral("ProgressShow"))) {
    EXPECT_EQ(ui_.calls.last(), QStringLiteral("ProgressHide"));
  }
  ExpectNoSurprises();
}

// Files too short to hold the signature, or with a changed byte in it, are not recognised at all;
// with a recognised signature, a short file or dimensions out of range give the open error
// instead. Width 1001 = 3*256 + 233 is one over 1000, four layers are one over three, and 255, 255
// makes 65535.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadBadSymbolFile,
    ::testing::Values(
        BadSymbolFile{"Empty", QByteArray(), &kUnknownFormat},
        BadSymbolFile{"EightBytes", QByteArray("Tegrin1."), &kUnknownFormat},
        BadSymbolFile{"ForeignSignature", WithByte(ValidSymbolFile(), 3, 'G'), &kUnknownFormat},
        BadSymbolFile{"SignatureAlone", QByteArray("Tegrin1.0"), &kOpenError},
        BadSymbolFile{"ThirteenBytes", ValidSymbolFile().left(13), &kOpenError},
        BadSymbolFile{"HeadAlone", ValidSymbolFile().left(14), &kOpenError},
        BadSymbolFile{"OneByteShort", ValidSymbolFile().chopped(1), &kOpenError},
        BadSymbolFile{"Width1001", RawHead(3, 233, 0, 1, 1) + PatternBytes(51200, 14), &kOpenError},
        BadSymbolFile{"Height1001", RawHead(0, 1, 3, 233, 1) + PatternBytes(51200, 14),
                      &kOpenError},
        BadSymbolFile{"FourLayers", RawHead(0, 1, 0, 1, 4) + PatternBytes(51200, 14), &kOpenError},
        BadSymbolFile{"Width65535", RawHead(255, 255, 255, 255, 255) + PatternBytes(51200, 14),
                      &kOpenError}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be opened gives the same error as a damaged one and leaves the document
// untouched.
TEST_F(SymbolFileTest, MissingFileGivesTheOpenError) {
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  ui_.open_names.push_back(files_.Path(QStringLiteral("none.tls")));

  EXPECT_FALSE(LoadSymbolFileCommand(document_, ui_));

  EXPECT_EQ(ui_.calls.filter(QStringLiteral("Error|")),
            QStringList{QStringLiteral("Error|") + kOpenError});
  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
}

}  // namespace
}  // namespace kletko::testing
