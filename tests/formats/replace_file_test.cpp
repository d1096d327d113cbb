// What a save that replaces a file keeps: the permission bits exactly (set-id and sticky bits
// included), the owner where the system allows, the symlink it was reached through; and that
// the folder that received the new file is synced only once the file is in place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "file_io.h"
#include "format_fixtures.h"
#include "matrix_file.h"

namespace kletko::testing {
namespace {

struct stat StatOf(const QString& path) {
  struct stat info {};
  EXPECT_EQ(stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
  return info;
}

bool IsLink(const QString& path) {
  struct stat info {};
  return lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Root can hand the file to another user first, to see that the owner stays too.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

class ReplaceFile : public CommandFixture {
 protected:
  void SetUp() override {
    SetDimensions(document_, 3, 2, 2);
    FillCells(document_, 1);
    FillShapes(document_, 2);
  }
};

TEST_F(ReplaceFile, KeepsTheExactModeAndTheOwner) {
  // 0444: QSaveFile copies the bits as the saving user sees them, so root got 0644 back.
  for (const mode_t mode : {0444, 0600, 0640, 0755, 04755, 02755, 06750, 01644}) {
    SCOPED_TRACE(QString::number(mode, 8).toStdString());
    const QString path = files_.Write(QStringLiteral("doc.mtx"), "old");
    const QByteArray name = QFile::encodeName(path);
    const bool root = geteuid() == 0;
    if (root) {
      ASSERT_EQ(chown(name.constData(), kOtherUser, kOtherGroup), 0);
    }
    ASSERT_EQ(chmod(name.constData(), mode), 0);
    const ino_t old_inode = StatOf(path).st_ino;

    // QSaveFile leaves a file alone that the user may not write; root may write any.
    if (!root && (mode & S_IWUSR) == 0) {
      EXPECT_EQ(WriteMatrixFile(path, document_).error, WriteError::Failed);
      EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
      EXPECT_EQ(TempFiles::Read(path), QByteArray("old"));
      QFile::remove(path);
      continue;
    }
    ASSERT_TRUE(WriteMatrixFile(path, document_));

    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_mode & 07777, mode);
    EXPECT_NE(after.st_ino, old_inode) << "a new file is renamed over the old one";
    if (root) {
      EXPECT_EQ(after.st_uid, kOtherUser);
      EXPECT_EQ(after.st_gid, kOtherGroup);
    }
    EXPECT_TRUE(SameBytes(ExpectedMatrixFile(document_), TempFiles::Read(path)));
    QFile::remove(path);
  }
}

TEST_F(ReplaceFile, ThroughASymlinkReplacesItsTargetAndKeepsTheLink) {
  ASSERT_TRUE(QDir().mkpath(files_.Path(QStringLiteral("real"))));
  ASSERT_TRUE(QDir().mkpath(files_.Path(QStringLiteral("links"))));
  const QString file = files_.Write(QStringLiteral("real/doc.mtx"), "old");
  const QString link = files_.Path(QStringLiteral("links/doc.mtx"));
  ASSERT_TRUE(QFile::link(file, link));
  ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0604), 0);

  ASSERT_TRUE(WriteMatrixFile(link, document_));

  EXPECT_TRUE(IsLink(link));
  EXPECT_EQ(StatOf(file).st_mode & 07777, 0604u);
  EXPECT_TRUE(SameBytes(ExpectedMatrixFile(document_), TempFiles::Read(file)));
}

class FolderSyncTest : public ReplaceFile {
 protected:
  // Writes `bytes` to `path`, recording each folder sync and what `watched` held at that time.
  WriteResult Write(const QString& path, const QByteArray& bytes, bool body_fails = false) {
    return WriteFileSafely(
        path, [&](QIODevice& out) { return WriteAll(out, bytes) && !body_fails; },
        [&](const QString& folder) {
          synced_folders_ << QDir(folder).canonicalPath();
          held_at_sync_ << TempFiles::Read(watched_);
        });
  }

  QString watched_;
  QStringList synced_folders_;
  QList<QByteArray> held_at_sync_;
};

TEST_F(FolderSyncTest, SyncsTheFolderThatReceivedTheFileAfterTheRename) {
  ASSERT_TRUE(QDir().mkpath(files_.Path(QStringLiteral("real"))));
  ASSERT_TRUE(QDir().mkpath(files_.Path(QStringLiteral("links"))));
  watched_ = files_.Write(QStringLiteral("real/doc.mtx"), "old");
  const QString link = files_.Path(QStringLiteral("links/doc.mtx"));
  ASSERT_TRUE(QFile::link(watched_, link));
  const QString real_folder = QDir(files_.Path(QStringLiteral("real"))).canonicalPath();

  // Straight to the file, and through a symlink that lives in another folder.
  for (const QString& path : {watched_, link}) {
    SCOPED_TRACE(path.toStdString());
    synced_folders_.clear();
    held_at_sync_.clear();
    ASSERT_TRUE(Write(path, "new bytes"));
    EXPECT_EQ(synced_folders_, QStringList{real_folder});
    EXPECT_EQ(held_at_sync_, QList<QByteArray>{"new bytes"});
  }
}

TEST_F(FolderSyncTest, NothingIsSyncedWhenTheWriteFails) {
  watched_ = files_.Write(QStringLiteral("doc.mtx"), "old");
  EXPECT_EQ(Write(watched_, "new", true).error, WriteError::Failed);
  EXPECT_TRUE(synced_folders_.isEmpty());
  EXPECT_EQ(TempFiles::Read(watched_), QByteArray("old"));
}

TEST(SyncFolder, SyncsFoldersAndNothingElse) {
  TempFiles files;
  const QString file = files.Write(QStringLiteral("file"), "x");
  EXPECT_TRUE(SyncFolder(files.Folder()));
  EXPECT_FALSE(SyncFolder(file));
  EXPECT_FALSE(SyncFolder(files.Path(QStringLiteral("missing"))));
}

}  // namespace
}  // namespace kletko::testing
