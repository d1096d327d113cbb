// The keeper: when a copy appears and goes, what it holds, how two editors keep apart, and how
// a copy whose editor ended is found and taken over.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "matrix_file.h"
#include "orphaned_copies.h"
#include "random_edits.h"
#include "recovery_keeper.h"

namespace kletko::testing {
namespace {

// Every look at a modified document writes at once.
constexpr RecoveryTiming kAtOnce{10, 0, 0};

class KeeperTest : public ::testing::Test {
 protected:
  QString Folder() const { return dir_.filePath("recovery"); }
  QStringList Entries() const {
    return QDir(Folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  // Polls and waits for the worker, as the timer and a moment of time would.
  static void Settle(RecoveryKeeper& keeper) {
    keeper.Poll();
    keeper.Writer().WaitUntilIdle();
  }

  QTemporaryDir dir_;
  Document document_;
};

TEST_F(KeeperTest, CopyFollowsTheModifiedFlag) {
  RecoveryKeeper keeper(document_, Folder(), kAtOnce);
  PrepareRandomDocument(document_);
  Settle(keeper);
  EXPECT_TRUE(Entries().isEmpty()) << "an unmodified document needs no copy, nor a lock";

  QRandomGenerator random(5);
  ApplyRandomEdit(document_, random);
  Settle(keeper);
  ASSERT_TRUE(QFile::exists(keeper.CopyPath()));
  ASSERT_TRUE(WriteMatrixFile(dir_.filePath("saved.mtx"), document_));
  QFile saved(dir_.filePath("saved.mtx"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(ReadRecoveryCopy(keeper.CopyPath())->matrix, saved.readAll());

  // A save, New or Open all leave the document unmodified.
  document_.SetModified(false);
  Settle(keeper);
  EXPECT_FALSE(QFile::exists(keeper.CopyPath()));
  EXPECT_EQ(keeper.Writer().WrittenCount(), 1);

  ApplyRandomEdit(document_, random);
  Settle(keeper);
  EXPECT_TRUE(QFile::exists(keeper.CopyPath()));
  keeper.Discard();
  EXPECT_TRUE(Entries().isEmpty()) << Entries().join(u' ').toStdString();
}

TEST_F(KeeperTest, WritesAfterChangesSettleAndAtMostAfterTheLongestWait) {
  RecoveryKeeper keeper(document_, Folder(), {10, 150, 400});
  QRandomGenerator random(6);
  ApplyRandomEdit(document_, random);
  QElapsedTimer since_edit;
  since_edit.start();
  Settle(keeper);
  // A loaded machine may have let the quiet time pass already; then nothing can be told.
  if (since_edit.elapsed() < 150) {
    EXPECT_EQ(keeper.Writer().WrittenCount(), 0) << "not at the first change";
  }
  // Changes every 50 ms never settle, yet a copy comes within the longest wait.
  for (int i = 0; i < 12 && keeper.Writer().WrittenCount() == 0; ++i) {
    QThread::msleep(50);
    ApplyRandomEdit(document_, random);
    Settle(keeper);
  }
  EXPECT_EQ(keeper.Writer().WrittenCount(), 1);
  const quint64 written_at = document_.ChangeCount();
  ApplyRandomEdit(document_, random);
  Settle(keeper);
  QThread::msleep(200);
  Settle(keeper);
  EXPECT_EQ(keeper.Writer().WrittenCount(), 2) << "once the changes settle";
  EXPECT_NE(document_.ChangeCount(), written_at);
  QThread::msleep(200);
  Settle(keeper);
  EXPECT_EQ(keeper.Writer().WrittenCount(), 2) << "nothing new, nothing written";
}

TEST_F(KeeperTest, WriteNowStoresTheLatestStateAtOnce) {
  RecoveryKeeper keeper(document_, Folder(), {10, 60'000, 60'000});
  QRandomGenerator random(8);
  ApplyRandomEdit(document_, random);
  Settle(keeper);
  EXPECT_FALSE(QFile::exists(keeper.CopyPath()));
  keeper.WriteNow();
  const auto copy = ReadRecoveryCopy(keeper.CopyPath());
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->matrix, SnapshotOf(document_).matrix);
}

TEST_F(KeeperTest, TwoEditorsKeepSeparateCopiesAndNeitherIsOrphaned) {
  Document other;
  RecoveryKeeper first(document_, Folder(), kAtOnce);
  RecoveryKeeper second(other, Folder(), kAtOnce);
  EXPECT_NE(first.CopyPath(), second.CopyPath());
  QRandomGenerator random(9);
  ApplyRandomEdit(document_, random);
  ApplyRandomEdit(other, random);
  ApplyRandomEdit(other, random);
  Settle(first);
  Settle(second);
  EXPECT_EQ(ReadRecoveryCopy(first.CopyPath())->matrix, SnapshotOf(document_).matrix);
  EXPECT_EQ(ReadRecoveryCopy(second.CopyPath())->matrix, SnapshotOf(other).matrix);
  EXPECT_TRUE(FindOrphanedCopies(Folder()).isEmpty());
}

TEST_F(KeeperTest, CopyOfAnEndedEditorIsFoundAndTakenOverOnce) {
  QString orphan;
  {
    auto ended = std::make_unique<RecoveryKeeper>(document_, Folder(), kAtOnce);
    document_.SetModified(true);
    Settle(*ended);
    orphan = ended->CopyPath();
  }  // gone without Discard, as a killed editor: its lock is free, its copy stays
  ASSERT_TRUE(QFile::exists(orphan));
  const QList<OrphanedCopy> found = FindOrphanedCopies(Folder());
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0].path, orphan);

  Document next;
  RecoveryKeeper taker(next, Folder(), kAtOnce);
  RecoveryKeeper late(next, Folder(), kAtOnce);
  EXPECT_EQ(taker.Adopt(orphan), taker.CopyPath());
  EXPECT_TRUE(late.Adopt(orphan).isEmpty()) << "a copy is offered by one editor only";
  EXPECT_FALSE(QFile::exists(orphan));
  EXPECT_FALSE(QFile::exists(LockPathOf(orphan)));
  EXPECT_TRUE(FindOrphanedCopies(Folder()).isEmpty()) << "the taker runs";
}

TEST_F(KeeperTest, LeftOverLocksAreCleanedAndLiveOnesKept) {
  RecoveryKeeper live(document_, Folder(), kAtOnce);
  document_.SetModified(true);
  Settle(live);
  document_.SetModified(false);
  Settle(live);  // copy gone, lock kept while the editor runs
  ASSERT_TRUE(QDir().mkpath(Folder()));
  QFile stale(Folder() + QLatin1String("/1-dead.lock"));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  EXPECT_TRUE(FindOrphanedCopies(Folder()).isEmpty());
  EXPECT_EQ(Entries(), QStringList{QFileInfo(LockPathOf(live.CopyPath())).fileName()});
}

TEST(MoveAside, KeepsEveryBrokenCopy) {
  QTemporaryDir dir;
  for (int i = 0; i < 2; ++i) {
    QFile copy(dir.filePath("x.recovery"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("broken " + QByteArray::number(i));
    copy.close();
    EXPECT_FALSE(MoveAside(copy.fileName(), copy.fileName()).isEmpty());
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            (QStringList{"x.recovery.broken", "x.recovery.broken.1"}));
}

}  // namespace
}  // namespace kletko::testing
