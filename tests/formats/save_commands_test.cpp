// Save and Save As: their dialogs, questions, progress and what a failed save leaves behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>

#include "file_commands.h"
#include "format_fixtures.h"

namespace kletko::testing {
namespace {

// The call-log entry the fake UI records for the save dialog. Its fields are joined with '|', like
// every other logged call the tests compare below.
const QString kSaveDialog = QStringLiteral("Save|Save|Файл матрицы (*.mtx)");

// The calls of a save that writes its file, with progress values left out: show, caption, maximum,
// hide, then the window caption update. Callers pass the rows of every layer plus 255. For the
// fixture's block that is 2 * 2 + 255 = 259.
QStringList SavedCalls(int progress_maximum) {
  return {QStringLiteral("ProgressShow"), QStringLiteral("ProgressCaption|") + kSavingCaption,
          QStringLiteral("ProgressMaximum|%1").arg(progress_maximum),
          QStringLiteral("ProgressHide"), QStringLiteral("UpdateCaption")};
}

// The window title expected after a save: the program's title prefix and the full path of the
// file.
QString Caption(const QString& path) {
  return QStringLiteral("Клеткограф - ") + path;
}

// Lowers the process's file size limit, so writing a file fails like a full disk, also for
// root. The signal that would end the process is ignored meanwhile.
class FileSizeLimit {
 public:
  // The old limit is saved first so that the destructor can put it back. SIGXFSZ is ignored before
  // the limit drops, so a write past the limit returns an error instead of ending the test
  // process. Only rlim_cur changes and rlim_max stays, which lets the destructor raise the soft
  // limit again without privileges.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The old limit comes back while SIGXFSZ is still ignored. This way no write can meet the small
  // limit under the signal's default action.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

// Every test starts from the same document, filled with cell code 1 and shape code 2. Its
// dimensions give the 2 * 2 rows that the progress maximum counts.
class SaveCommands : public CommandFixture {
 protected:
  void SetUp() override {
    SetDimensions(document_, 3, 2, 2);
    FillCells(document_, 1);
    FillShapes(document_, 2);
  }
};

// A document with no path takes Save As. The dialog comes first, then the write, and then the
// document takes the chosen path, drops its modified flag and updates its caption once.
TEST_F(SaveCommands, SaveOnUntitledDocumentRunsSaveAs) {
  const QString path = files_.Path(QStringLiteral("new.mtx"));
  document_.SetModified(true);
  ui_.save_names.push_back(path);

  EXPECT_TRUE(SaveCommand(document_, ui_));

  EXPECT_EQ(ui_.CallsWithoutProgressValues(), QStringList{kSaveDialog} + SavedCalls(2 * 2 + 255));
  // Progress values are checked apart from the call list, because CallsWithoutProgressValues
  // strips them out. Here there are 4 rows.
  EXPECT_EQ(ui_.progress_values, MatrixProgressValues(4));
  EXPECT_TRUE(SameBytes(ExpectedMatrixFile(document_), TempFiles::Read(path)));
  EXPECT_EQ(document_.FilePath(), path);
  EXPECT_FALSE(document_.Modified());
  EXPECT_EQ(ui_.captions, QStringList{Caption(path)});
  ExpectNoSurprises();
}

// The existing file has other contents, yet no dialog or replace question comes up. The file is
// overwritten with the document's bytes.
TEST_F(SaveCommands, SaveOnTitledDocumentWritesAtOnceWithoutQuestion) {
  const QString path = files_.Write(QStringLiteral("doc.mtx"), QByteArray("old contents"));
  document_.SetFilePath(path);
  document_.SetModified(true);

  EXPECT_TRUE(SaveCommand(document_, ui_));

  EXPECT_EQ(ui_.CallsWithoutProgressValues(), SavedCalls(2 * 2 + 255));
  EXPECT_TRUE(SameBytes(ExpectedMatrixFile(document_), TempFiles::Read(path)));
  EXPECT_FALSE(document_.Modified());
  EXPECT_EQ(ui_.captions, QStringList{Caption(path)});
  ExpectNoSurprises();
}

// With these dimensions the maximum is 3 * 3 + 255 = 264, and progress values run over the 9 rows.
TEST_F(SaveCommands, ProgressCountsRowsOfEveryLayerThenCodes) {
  SetDimensions(document_, 4, 3, 3);
  document_.SetFilePath(files_.Path(QStringLiteral("doc.mtx")));

  EXPECT_TRUE(SaveCommand(document_, ui_));

  EXPECT_EQ(ui_.CallsWithoutProgressValues(), SavedCalls(3 * 3 + 255));
  EXPECT_EQ(ui_.progress_values, MatrixProgressValues(9));
}

// After No, nothing is written. The raw call list ends at the question with no progress calls,
// both files keep their bytes, and the snapshot shows the path and the modified flag unchanged.
TEST_F(SaveCommands, SaveAsOntoNonEmptyFileAsksAndNoKeepsEverything) {
  const QString old_path = files_.Write(QStringLiteral("old.mtx"), QByteArray("previous"));
  const QString target = files_.Write(QStringLiteral("target.mtx"), QByteArray("x"));
  document_.SetFilePath(old_path);
  document_.SetModified(true);
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  ui_.save_names.push_back(target);
  ui_.answers.push_back(Answer::No);

  EXPECT_FALSE(SaveAsCommand(document_, ui_));

  EXPECT_EQ(ui_.calls, (QStringList{kSaveDialog, kReplaceQuestion}));
  EXPECT_EQ(TempFiles::Read(target), QByteArray("x"));
  EXPECT_EQ(TempFiles::Read(old_path), QByteArray("previous"));
  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
  ExpectNoSurprises();
}

// The old target holds 100000 bytes, far more than the new file. Byte equality with the expected
// file shows that no tail of the old contents is left.
TEST_F(SaveCommands, SaveAsOntoNonEmptyFileAnsweredYesReplacesIt) {
  const QString target = files_.Write(QStringLiteral("target.mtx"), PatternBytes(100000, 3));
  document_.SetModified(true);
  ui_.save_names.push_back(target);
  ui_.answers.push_back(Answer::Yes);

  EXPECT_TRUE(SaveAsCommand(document_, ui_));

  EXPECT_EQ(ui_.CallsWithoutProgressValues(),
            (QStringList{kSaveDialog, kReplaceQuestion} + SavedCalls(2 * 2 + 255)));
  EXPECT_TRUE(SameBytes(ExpectedMatrixFile(document_), TempFiles::Read(target)));
  EXPECT_EQ(document_.FilePath(), target);
  EXPECT_FALSE(document_.Modified());
  EXPECT_EQ(ui_.captions, QStringList{Caption(target)});
  ExpectNoSurprises();
}

// An empty file counts as nothing to lose, so Save As writes over it without a question.
TEST_F(SaveCommands, SaveAsOntoEmptyFileAsksNothing) {
  const QString target = files_.Write(QStringLiteral("empty.mtx"), QByteArray());
  ui_.save_names.push_back(target);

  EXPECT_TRUE(SaveAsCommand(document_, ui_));

  EXPECT_EQ(ui_.CallsWithoutProgressValues(), QStringList{kSaveDialog} + SavedCalls(2 * 2 + 255));
  EXPECT_TRUE(SameBytes(ExpectedMatrixFile(document_), TempFiles::Read(target)));
  ExpectNoSurprises();
}

// An empty name from the dialog means it was cancelled. Save on an untitled document then returns
// false with only the dialog logged: no error and no progress.
TEST_F(SaveCommands, CancelledSaveAsDialogChangesNothingAndReportsNothing) {
  document_.SetModified(true);
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  ui_.save_names.push_back(QString());

  EXPECT_FALSE(SaveCommand(document_, ui_));

  EXPECT_EQ(ui_.calls, QStringList{kSaveDialog});
  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
  ExpectNoSurprises();
}

// Three targets that cannot be created: an existing folder under the file's name, a path whose
// folder does not exist, and a file in a folder without write permission.
enum class BadTarget { Directory, MissingFolder, ReadOnlyFolder };

struct FailedSaveCase {
  const char* name;
  BadTarget target;
};

// This lets gtest print a case by its name instead of the struct's raw bytes.
void PrintTo(const FailedSaveCase& c, std::ostream* out) {
  *out << c.name;
}

class FailedSaveAs : public SaveCommands, public ::testing::WithParamInterface<FailedSaveCase> {
 protected:
  // Builds the failing target for the current case, creating on disk whatever that case needs.
  QString BadPath() {
    switch (GetParam().target) {
      case BadTarget::Directory: {
        // The folder holds a file, so the test can check that the failed save left the folder and
        // its contents alone.
        QDir().mkpath(files_.Path(QStringLiteral("folder.mtx")));
        files_.Write(QStringLiteral("folder.mtx/inside"), QByteArray("kept"));
        return files_.Path(QStringLiteral("folder.mtx"));
      }
      case BadTarget::MissingFolder:
        return files_.Path(QStringLiteral("missing/target.mtx"));
      case BadTarget::ReadOnlyFolder: {
        QDir().mkpath(files_.Path(QStringLiteral("locked")));
        const QString path =
            files_.Write(QStringLiteral("locked/target.mtx"), QByteArray("locked old"));
        // A file that could be written would be written in place; this one cannot.
        QFile::setPermissions(path, QFile::ReadOwner);
        // Taking write permission from the folder also blocks creating any new file beside the
        // target.
        QFile::setPermissions(files_.Path(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::ExeOwner);
        return path;
      }
    }
    // Reached only for a value outside the enumeration.
    return {};
  }

  // Gives the locked folder its write permission back so the temporary files can be removed. This
  // runs for every case, including those that never created the folder.
  void TearDown() override {
    QFile::setPermissions(files_.Path(QStringLiteral("locked")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
};

// Permission bits do not stop root, so the read-only case would not fail when run as root.
TEST_P(FailedSaveAs, LeavesFilesPathFlagAndCaptionAsTheyWere) {
  if (GetParam().target == BadTarget::ReadOnlyFolder && geteuid() == 0)
    GTEST_SKIP() << "root writes into read-only folders";
  const QString old_path = files_.Write(QStringLiteral("old.mtx"), QByteArray("previous"));
  const QString bad_path = BadPath();
  // Whatever Read gives for the bad path before the save must match what it gives after.
  const QByteArray bad_before = TempFiles::Read(bad_path);
  document_.SetFilePath(old_path);
  document_.SetModified(true);
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  ui_.save_names.push_back(bad_path);
  // Queued in case the question comes up. It is answered Yes so the save actually tries to write.
  ui_.answers.push_back(Answer::Yes);  // the read-only folder's file is not empty

  EXPECT_FALSE(SaveAsCommand(document_, ui_));

  // At least the dialog, the error and the hide of the progress window.
  ASSERT_GE(ui_.calls.size(), 3);
  EXPECT_EQ(ui_.calls.sliced(ui_.calls.size() - 2),
            (QStringList{QStringLiteral("Error|") + kSaveError, QStringLiteral("ProgressHide")}));
  // The error is reported once, not again by some outer step.
  EXPECT_EQ(ui_.calls.count(QStringLiteral("Error|") + kSaveError), 1);
  // The target could not be created: no progress window comes up under the error.
  EXPECT_FALSE(ui_.calls.contains(QStringLiteral("ProgressShow")));
  EXPECT_FALSE(ui_.calls.contains(QStringLiteral("UpdateCaption")));
  EXPECT_EQ(DocumentSnapshot::Of(document_), before);  // FilePath keeps the old name
  EXPECT_EQ(TempFiles::Read(old_path), QByteArray("previous"));
  EXPECT_EQ(TempFiles::Read(bad_path), bad_before);
  if (GetParam().target == BadTarget::Directory) {
    EXPECT_TRUE(QFileInfo(bad_path).isDir());
    EXPECT_EQ(TempFiles::Read(bad_path + QStringLiteral("/inside")), QByteArray("kept"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FailedSaveAs,
    ::testing::Values(FailedSaveCase{"Directory", BadTarget::Directory},
                      FailedSaveCase{"MissingFolder", BadTarget::MissingFolder},
                      FailedSaveCase{"ReadOnlyFolder", BadTarget::ReadOnlyFolder}),
    [](const auto& info) { return std::string(info.param.name); });

// The size limit makes the write fail partway through a save of an existing file. The old file,
// 60000 bytes, must stay exactly as it was.
TEST_F(SaveCommands, WriteFailureKeepsTheOldFileByteForByte) {
  const QByteArray old_bytes = PatternBytes(60000, 4);
  const QString path = files_.Write(QStringLiteral("doc.mtx"), old_bytes);
  document_.SetFilePath(path);
  document_.SetModified(true);
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);

  bool saved = true;
  {
    // The inner block ends the limit before the checks, so reading files and the test's own output
    // are not cut off at 4096 bytes.
    FileSizeLimit limit(4096);
    saved = SaveCommand(document_, ui_);
  }

  EXPECT_FALSE(saved);
  // There is no dialog, because the document already has a path, so the error and the hide are the
  // last two calls.
  ASSERT_GE(ui_.calls.size(), 2);
  EXPECT_EQ(ui_.calls.sliced(ui_.calls.size() - 2),
            (QStringList{QStringLiteral("Error|") + kSaveError, QStringLiteral("ProgressHide")}));
  EXPECT_FALSE(ui_.calls.contains(QStringLiteral("UpdateCaption")));
  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
  EXPECT_TRUE(SameBytes(old_bytes, TempFiles::Read(path)));
  // No half-written temporary file stays next to it.
  EXPECT_EQ(QDir(files_.Folder()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("doc.mtx")});
}

}  // namespace
}  // namespace kletko::testing
