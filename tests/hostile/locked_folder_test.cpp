// A file that may be written, in a folder that may not: no temporary file can be made beside
// it, so the save writes the file in place, and this is the only save that does. Root ignores
// permissions, so for root the saves run as "nobody".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <functional>

#include "file_commands.h"
#include "format_fixtures.h"
#include "hostile_support.h"
#include "run_cli.h"

namespace kletko::testing {
namespace {

struct stat StatOf(const QString& path) {
  struct stat info {};
  EXPECT_EQ(stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
  return info;
}

class LockedFolder : public CommandFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenForOthers(files_.Folder()));
    SetDimensions(document_, 3, 2, 2);
    FillCells(document_, 1);
    FillShapes(document_, 2);
    folder_ = files_.Path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder_));
    target_ = files_.Write(QStringLiteral("locked/doc.mtx"), PatternBytes(70000, 3));
    ASSERT_EQ(chmod(QFile::encodeName(target_).constData(), 0666), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder_).constData(), 0555), 0);
  }

  void TearDown() override { OpenForOthers(folder_); }

  QString folder_;
  QString target_;
};

int RunTool(const QStringList& args) {
  QBuffer out;
  QBuffer err;
  out.open(QIODevice::WriteOnly);
  err.open(QIODevice::WriteOnly);
  const int exit_code = cli::RunCli(args, out, err);
  EXPECT_EQ(err.data(), QByteArray());
  return exit_code;
}

TEST_F(LockedFolder, AWritableFileIsWrittenInPlace) {
  if (!PermissionsBind::Possible())
    GTEST_SKIP() << "running as root, which cannot give up its rights: permissions do not bind";
  const struct {
    const char* name;
    std::function<bool()> save;
  } savers[] = {
      {"editor's Save", [&] { return SaveCommand(document_, ui_) && !document_.Modified(); }},
      {"tool's new",
       [&] {
         return RunTool({"new", "3", "2", "2", target_}) == cli::kExitSuccess;
       }},
  };
  document_.SetFilePath(target_);
  for (const auto& saver : savers) {
    SCOPED_TRACE(saver.name);
    document_.SetModified(true);
    const ino_t inode = StatOf(target_).st_ino;
    const QStringList listing = FolderListing(folder_);

    bool saved = false;
    {
      const PermissionsBind permissions;
      saved = saver.save();
    }

    EXPECT_TRUE(saved);
    EXPECT_EQ(StatOf(target_).st_ino, inode);
    EXPECT_EQ(StatOf(target_).st_mode & 07777, 0666u);
    EXPECT_EQ(FolderListing(folder_), listing);
    EXPECT_EQ(TempFiles::Read(target_).size(), 14 + 12 + kShapeBytes);
  }
  EXPECT_FALSE(ui_.calls.join(u'\n').contains(QStringLiteral("Error|")));
  // The tool's file has empty cells and shapes; the editor's had the document's.
  EXPECT_TRUE(
      SameBytes(MatrixFileBytes(3, 2, 2, QByteArray(12, '\0'), QByteArray(kShapeBytes, '\0')),
                TempFiles::Read(target_)));
}

}  // namespace
}  // namespace kletko::testing
