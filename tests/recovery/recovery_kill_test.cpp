// Kill and restore, many times: an editor making random edits is killed with SIGKILL at a
// random moment; the next start must offer its copy, and the copy must hold the document as it
// was after some number of those edits, a little behind the last one. The number of runs comes
// from KLETKO_RECOVERY_KILL_RUNS (3 when unset); the figures are printed at the end.
#include <signal.h>

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>

#include "child_editor.h"

namespace kletko::testing {
namespace {

constexpr int kWait = 30000;

int RunCount() {
  bool ok = false;
  const int runs = qEnvironmentVariableIntValue("KLETKO_RECOVERY_KILL_RUNS", &ok);
  return ok && runs > 0 ? runs : 3;
}

class RecoveryKillTest : public QObject {
  Q_OBJECT

 private slots:
  void killAtRandomMomentsAndRestore() {
    const int runs = RunCount();
    const quint32 base_seed = QRandomGenerator::global()->generate();
    qInfo("kill-and-restore: %d runs, base seed %u", runs, base_seed);
    QRandomGenerator moments(base_seed);
    int restored = 0;
    int most_behind = 0;
    qint64 total_behind = 0;
    for (int run = 0; run < runs; ++run) {
      const quint32 seed = base_seed + static_cast<quint32>(run);
      QTemporaryDir home;
      int last_edit = 0;
      {
        ChildEditor child(home.path(), {"--edits", "1000000", "--seed", QString::number(seed),
                                        "--timing", "20,50,200"});
        QVERIFY(child.WaitForLine("copies 1", kWait) >= 0);
        QThread::msleep(moments.bounded(1500));
        child.Signal(SIGKILL);
        QVERIFY(child.WaitForEnd());
        last_edit = child.LastEdit();
      }
      const QStringList copies = ChildCopies(home.path());
      QCOMPARE(copies.size(), 1);
      const auto copy = ReadRecoveryCopy(ChildRecoveryFolder(home.path()) + u'/' + copies[0]);
      QVERIFY2(copy.has_value(), qPrintable(QStringLiteral("run %1, seed %2").arg(run).arg(seed)));
      // Edits made after the last line that reached us are allowed for.
      const int matched = MatchingEditCount(*copy, seed, last_edit + 200);
      QVERIFY2(matched > 0, qPrintable(QStringLiteral("run %1, seed %2").arg(run).arg(seed)));

      ChildEditor next(home.path(), {"--answers", "y", "--dump", home.filePath("dump")});
      QVERIFY(next.WaitForEnd(kWait));
      QCOMPARE(next.ExitCode(), 0);
      QVERIFY(next.Lines().value(0).startsWith("call Ask|Найдена несохранённая работа"));
      const auto dump = ReadRecoveryCopy(home.filePath("dump"));
      QVERIFY(dump.has_value());
      QVERIFY(dump->matrix == copy->matrix && dump->labels == copy->labels);
      QCOMPARE(dump->file_path, copy->file_path);
      ++restored;
      const int behind = std::max(0, last_edit - matched);
      most_behind = std::max(most_behind, behind);
      total_behind += behind;
    }
    qInfo(
        "kill-and-restore: %d of %d runs restored; the copy was %.1f edits behind the last "
        "one seen on average, %d at most (an edit every 2 ms)",
        restored, runs, runs > 0 ? double(total_behind) / runs : 0.0, most_behind);
  }
};

}  // namespace
}  // namespace kletko::testing

QTEST_MAIN(kletko::testing::RecoveryKillTest)
#include "recovery_kill_test.moc"
