// The recovery folder as a hostile or failing place: who may read the copies, links and FIFOs
// in the place of a copy, and a disk that fills up and frees again under the keeper.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>

#include "hostile_support.h"
#include "random_edits.h"
#include "recovery_keeper.h"
#include "special_files.h"

namespace kletko::testing {
namespace {

constexpr RecoveryTiming kAtOnce{10, 0, 0, 0};

mode_t ModeOf(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void Settle(RecoveryKeeper& keeper) {
  keeper.Poll();
  keeper.Writer().WaitUntilIdle();
}

TEST(RecoveryFolder, CopiesAreForThisUserOnly) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("data/recovery");
  // A folder from an earlier run, made with the usual mode, is tightened too.
  for (const bool made_before : {false, true}) {
    SCOPED_TRACE(made_before ? "folder there before" : "new folder");
    QDir(folder).removeRecursively();
    if (made_before) {
      ASSERT_TRUE(QDir().mkpath(folder));
      ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }
    Document document;
    RecoveryKeeper keeper(document, folder, kAtOnce);
    document.SetModified(true);
    Settle(keeper);
    ASSERT_TRUE(QFile::exists(keeper.CopyPath()));
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(keeper.CopyPath()), 0600u);
    EXPECT_EQ(ModeOf(LockPathOf(keeper.CopyPath())), 0600u);
    keeper.Discard();
  }
}

TEST(RecoveryFolder, CopiesAreReadOnlyFromRegularFiles) {
  QTemporaryDir dir;
  Document document;
  PrepareRandomDocument(document);
  const QString real = dir.filePath("real.recovery");
  ASSERT_EQ(WriteRecoveryCopy(real, SnapshotOf(document)), 0);
  ASSERT_TRUE(ReadRecoveryCopy(real).has_value());
  QFile file(real);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();

  const QString link = dir.filePath("link.recovery");
  ASSERT_TRUE(QFile::link(real, link));
  EXPECT_FALSE(ReadRecoveryCopy(link).has_value());
  // A FIFO that holds a whole copy and never blocks: only its kind refuses it.
  if (bytes.size() <= 65536) {
    FilledFifo fifo(dir.filePath("fifo.recovery"), bytes);
    ASSERT_TRUE(fifo.Ready());
    EXPECT_FALSE(ReadRecoveryCopy(dir.filePath("fifo.recovery")).has_value());
  }
  // A copy written where a link stands replaces the link, never what it points to.
  Document other;
  ASSERT_EQ(WriteRecoveryCopy(link, SnapshotOf(other)), 0);
  file.seek(0);
  EXPECT_EQ(file.readAll(), bytes);
  EXPECT_FALSE(QFileInfo(link).isSymLink());
}

// A disk that fills up: a failed copy counts as not written, is tried again only after the
// retry wait, is signalled once, and is written once space is back, by the next attempt or
// at once for a termination signal.
TEST(RecoveryFolder, FailedCopiesAreTriedAgainOnceSpaceIsBack) {
  QTemporaryDir dir;
  SmallFileSystem tiny(dir.path(), 256 * 1024);
  if (!tiny.Mounted())
    GTEST_SKIP() << "no tmpfs can be mounted here: " << tiny.Problem().toStdString();
  const QString folder = dir.filePath("recovery");
  Document document;
  PrepareRandomDocument(document);
  RecoveryKeeper keeper(document, folder, {10, 0, 0, 200});
  QSignalSpy failing(&keeper, &RecoveryKeeper::CopiesFailing);
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(tiny.FillUp());
  QRandomGenerator random(71);

  ApplyRandomEdit(document, random);
  Settle(keeper);
  Settle(keeper);  // the worker's failure taken in
  EXPECT_EQ(keeper.FailedAttempts(), 1);
  QElapsedTimer since_failure;
  since_failure.start();
  ApplyRandomEdit(document, random);
  Settle(keeper);
  // A loaded machine may have let the retry wait pass already; then nothing can be told.
  if (since_failure.elapsed() < 200) {
    EXPECT_EQ(keeper.FailedAttempts(), 1) << "no new attempt within the retry wait";
  }
  QThread::msleep(250);
  Settle(keeper);
  Settle(keeper);
  EXPECT_EQ(keeper.FailedAttempts(), 2);
  ASSERT_EQ(failing.size(), 1) << "told once";
  EXPECT_EQ(failing[0][0].toString(), folder);
  EXPECT_EQ(failing[0][1].toInt(), ENOSPC);
  EXPECT_FALSE(QFile::exists(keeper.CopyPath()));

  tiny.Drain();
  QThread::msleep(250);
  Settle(keeper);
  Settle(keeper);
  ASSERT_TRUE(QFile::exists(keeper.CopyPath()));
  EXPECT_EQ(ReadRecoveryCopy(keeper.CopyPath())->matrix, SnapshotOf(document).matrix);

  // Full again: the next copy fails; a termination signal right after space is back writes it.
  ASSERT_TRUE(tiny.FillUp());
  ApplyRandomEdit(document, random);
  QThread::msleep(250);
  Settle(keeper);
  Settle(keeper);
  EXPECT_EQ(keeper.FailedAttempts(), 3);
  EXPECT_EQ(keeper.WriteNow(), ENOSPC);
  tiny.Drain();
  EXPECT_EQ(keeper.WriteNow(), 0);
  EXPECT_EQ(ReadRecoveryCopy(keeper.CopyPath())->matrix, SnapshotOf(document).matrix);
  EXPECT_EQ(failing.size(), 1);
}

}  // namespace
}  // namespace kletko::testing
