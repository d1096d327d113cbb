// The editor as a process: a kill after changes leaves a copy that the next start offers and
// restores exactly; SIGTERM, SIGHUP and SIGINT write the copy and store the window's place;
// two editors at once keep their copies apart.
#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "child_editor.h"
#include "hostile_support.h"
#include "random_edits.h"

namespace kletko::testing {
namespace {

// Copies follow the edits quickly, so the tests wait little.
const QStringList kQuickCopies{"--timing", "20,50,200"};
// The timer never writes; only a signal does.
const QStringList kNoTimedCopies{"--timing", "20,600000,600000"};
constexpr int kWait = 30000;

const QString kPath = QString::fromUtf8(kRandomRunPath);

// Waits until a copy in the home folder holds all `edits` edits of `seed`: the child says
// "copies N" whenever it has written one, and the copy is looked at again then, however long
// a loaded machine takes. False when none does within the wait.
bool WaitForCopyOfAllEdits(ChildEditor& child, const QString& home, quint32 seed, int edits) {
  const QDeadlineTimer deadline(kWait);
  int seen = 0;
  while (!deadline.hasExpired()) {
    for (const QString& name : ChildCopies(home)) {
      const auto copy = ReadRecoveryCopy(ChildRecoveryFolder(home) + u'/' + name);
      if (copy && MatchingEditCount(*copy, seed, edits) == edits)
        return true;
    }
    const int line = child.WaitForLine(QStringLiteral("copies"), 200, seen);
    if (line >= 0)
      seen = line + 1;
  }
  return false;
}

// The next start, answering Yes: what it asked, and the document it restored.
struct NextStart {
  QStringList calls;
  QString caption;
  std::optional<RecoveryCopy> document;
};

NextStart StartAgain(const QString& home) {
  NextStart next;
  const QString dump = home + QLatin1String("/dump.recovery");
  QFile::remove(dump);
  ChildEditor child(home, {"--answers", "y", "--dump", dump});
  if (!child.WaitForEnd(kWait) || child.ExitCode() != 0)
    return next;
  for (const QString& line : child.Lines()) {
    // Questions and errors; the redraws that follow a restore do not count.
    if (line.startsWith(QLatin1String("call Ask|")) ||
        line.startsWith(QLatin1String("call Error|")))
      next.calls << line.mid(5);
    if (line.startsWith(QLatin1String("caption ")))
      next.caption = line.mid(8);
  }
  next.document = ReadRecoveryCopy(dump);
  return next;
}

class RecoveryProcessTest : public QObject {
  Q_OBJECT

 private slots:
  void killedEditorIsRestoredExactly() {
    QTemporaryDir home;
    constexpr int kEdits = 300;
    {
      ChildEditor child(
          home.path(),
          QStringList{"--edits", QString::number(kEdits), "--seed", "17"} + kQuickCopies);
      QVERIFY(child.WaitForLine("done", kWait) >= 0);
      // The last copy follows the last edit by the quiet time.
      QVERIFY(WaitForCopyOfAllEdits(child, home.path(), 17, kEdits));
      child.Signal(SIGKILL);
      QVERIFY(child.WaitForEnd());
      QVERIFY(!child.EndedNormally());
    }
    QCOMPARE(ChildCopies(home.path()).size(), 1);
    const NextStart next = StartAgain(home.path());
    QCOMPARE(next.calls.size(), 1);
    QVERIFY2(next.calls[0].startsWith("Ask|Найдена несохранённая работа (" + kPath + ", "),
             qPrintable(next.calls[0]));
    QVERIFY(next.calls[0].endsWith(").\\nВосстановить её?|YesNo|"));
    QVERIFY(next.document.has_value());
    QCOMPARE(MatchingEditCount(*next.document, 17, kEdits), kEdits);
    QCOMPARE(next.document->file_path, kPath);
    QCOMPARE(next.caption, "Клеткограф - " + kPath + "*");
    // That start ended normally: its copy went with it.
    QVERIFY(ChildCopies(home.path()).isEmpty());
  }

  void terminationWritesTheCopyAndStoresThePlace_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
  }
  void terminationWritesTheCopyAndStoresThePlace() {
    QFETCH(int, signal);
    QTemporaryDir home;
    {
      ChildEditor child(home.path(), QStringList{"--edits", "40", "--seed", "3"} + kNoTimedCopies);
      QVERIFY(child.WaitForLine("done", kWait) >= 0);
      QVERIFY(ChildCopies(home.path()).isEmpty());
      child.Signal(signal);
      QVERIFY(child.WaitForEnd());
      QVERIFY(child.EndedNormally());
      QCOMPARE(child.ExitCode(), 128 + signal);
    }
    const QStringList copies = ChildCopies(home.path());
    QCOMPARE(copies.size(), 1);
    const auto copy = ReadRecoveryCopy(ChildRecoveryFolder(home.path()) + u'/' + copies[0]);
    QVERIFY(copy.has_value());
    QCOMPARE(MatchingEditCount(*copy, 3, 40), 40);
    QSettings store(home.filePath("config/Клеткограф/Клеткограф.conf"), QSettings::IniFormat);
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
      QVERIFY2(store.contains(QStringLiteral("Settings/") + key), key);
  }

  // A full disk: the copies fail, the user is told once, and the copy is written as soon as
  // space is back, by the next attempt or by a termination signal.
  void failedCopiesAreWrittenOnceSpaceIsBack_data() {
    QTest::addColumn<bool>("by_signal");
    QTest::newRow("by the next attempt") << false;
    QTest::newRow("by SIGTERM") << true;
  }
  void failedCopiesAreWrittenOnceSpaceIsBack() {
    QFETCH(bool, by_signal);
    QTemporaryDir home;
    const QString data = home.filePath("data");
    QVERIFY(QDir().mkpath(data));
    SmallFileSystem tiny(data, 512 * 1024);
    if (!tiny.Mounted())
      QSKIP(qPrintable("no tmpfs can be mounted here: " + tiny.Problem()));
    QVERIFY(tiny.FillUp());
    // Attempts every 50 ms, or after a failure none for ten minutes, so only the signal writes.
    const QString retry = by_signal ? QStringLiteral("600000") : QStringLiteral("50");
    ChildEditor child(home.path(),
                      {"--edits", "40", "--seed", "4", "--timing", "20,30,100," + retry}, data);
    QVERIFY(child.WaitForLine("done", kWait) >= 0);
    QVERIFY(child.WaitForLine(by_signal ? "failed 1" : "failed 3", kWait) >= 0);
    QVERIFY(child.WaitForLine("call Warning|", kWait) >= 0);
    QVERIFY(child.WaitForLine("copies", 300) < 0);
    const QStringList warnings = child.Lines().filter(QRegularExpression("^call Warning\\|"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings[0].contains(data + QLatin1String("/kletkograf/recovery")),
             qPrintable(warnings[0]));
    QVERIFY(warnings[0].contains(QStringLiteral("на диске нет места")));

    tiny.Drain();
    if (by_signal) {
      child.Signal(SIGTERM);
      QVERIFY(child.WaitForEnd());
      QCOMPARE(child.ExitCode(), 128 + SIGTERM);
    } else {
      QVERIFY(child.WaitForLine("copies 1", kWait) >= 0);
    }
    const QString folder = data + QLatin1String("/kletkograf/recovery");
    const QStringList copies = QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    const auto copy = ReadRecoveryCopy(folder + u'/' + copies[0]);
    QVERIFY(copy.has_value());
    QCOMPARE(MatchingEditCount(*copy, 4, 40), 40);
  }

  void signalWithoutChangesLeavesNoCopy() {
    QTemporaryDir home;
    ChildEditor child(home.path(), kQuickCopies);
    QVERIFY(child.WaitForLine("started", kWait) >= 0);
    child.Signal(SIGTERM);
    QVERIFY(child.WaitForEnd());
    QCOMPARE(child.ExitCode(), 128 + SIGTERM);
    QVERIFY(ChildCopies(home.path()).isEmpty());
  }

  void twoEditorsKeepSeparateCopies() {
    QTemporaryDir home;
    ChildEditor first(home.path(), QStringList{"--edits", "60", "--seed", "1"} + kQuickCopies);
    ChildEditor second(home.path(), QStringList{"--edits", "90", "--seed", "2"} + kQuickCopies);
    QVERIFY(first.WaitForLine("done", kWait) >= 0);
    QVERIFY(second.WaitForLine("done", kWait) >= 0);
    QVERIFY(WaitForCopyOfAllEdits(first, home.path(), 1, 60));
    QVERIFY(WaitForCopyOfAllEdits(second, home.path(), 2, 90));
    QCOMPARE(ChildCopies(home.path()).size(), 2);
    {
      // Both run: a third start offers neither.
      ChildEditor third(home.path(), {"--answers", "y", "--dump", home.filePath("x")});
      QVERIFY(third.WaitForEnd(kWait));
      QVERIFY(!third.Lines().join(u'\n').contains("call Ask"));
    }
    second.Signal(SIGKILL);
    QVERIFY(second.WaitForEnd());
    const NextStart next = StartAgain(home.path());
    QCOMPARE(next.calls.size(), 1);
    QVERIFY(next.document.has_value());
    QCOMPARE(MatchingEditCount(*next.document, 2, 90), 90);
    QCOMPARE(ChildCopies(home.path()).size(), 1);  // the running editor's copy stays
    first.Signal(SIGKILL);
    QVERIFY(first.WaitForEnd());
  }
};

}  // namespace
}  // namespace kletko::testing

QTEST_MAIN(kletko::testing::RecoveryProcessTest)
#include "recovery_process_test.moc"
