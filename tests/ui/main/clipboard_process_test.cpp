// A block copied in one editor process and pasted in another through the system clipboard of a
// real display (a virtual X server of the test's own): the block in our type with the cell it
// came from, its digit text and its picture all reach the second editor.
#include <QProcess>
#include <QTest>

#include "xvfb_display.h"

namespace kletko::testing {
namespace {

// A child editor on the test's display; killed with the object if it still runs.
class Child {
 public:
  Child(const QString& display, const QString& role) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Under AddressSanitizer: libxkbcommon-x11 calls strndup on atom names that end at their
    // length, not at a NUL, which is valid but what strict string checks refuse.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    if (!sanitizer.isEmpty()) {
      environment.insert(QStringLiteral("ASAN_OPTIONS"),
                         QString(sanitizer).replace(QLatin1String("strict_string_checks=1"),
                                                    QLatin1String("strict_string_checks=0")));
    }
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(KLETKO_CLIPBOARD_CHILD), {role});
  }
  ~Child() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(10000);
    }
  }

  // The lines printed so far, waiting up to `timeout_ms` for one that starts with `prefix`.
  QStringList WaitFor(const QString& prefix, int timeout_ms = 30000) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
      lines_ +=
          QString::fromUtf8(process_.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
      for (const QString& line : std::as_const(lines_)) {
        if (line.startsWith(prefix))
          return lines_;
      }
      if (timer.elapsed() > timeout_ms || process_.state() == QProcess::NotRunning)
        return lines_;
      process_.waitForReadyRead(100);
    }
  }
  bool Ended(int timeout_ms = 30000) { return process_.waitForFinished(timeout_ms); }
  int ExitCode() const { return process_.exitCode(); }

 private:
  QProcess process_;
  QStringList lines_;
};

class ClipboardProcessTest : public QObject {
  Q_OBJECT

 private slots:
  void aBlockCopiedInOneEditorIsPastedInAnother() {
    XvfbDisplay display;
    if (!display.Started())
      QSKIP(qPrintable(QStringLiteral("no virtual X server: ") + display.Failure()));
    Child copier(display.Name(), QStringLiteral("copy"));
    QVERIFY(copier.WaitFor(QStringLiteral("copied")).contains(QStringLiteral("copied")));

    Child paster(display.Name(), QStringLiteral("paste"));
    QVERIFY(paster.Ended());
    QCOMPARE(paster.ExitCode(), 0);
    const QStringList lines = paster.WaitFor(QStringLiteral("cells 2: 0 0 0 0 0 0"));
    QCOMPARE(lines, (QStringList{
                        "text:  11, 12, 13, 14,\\n 21, 22, 23, 24,\\n 31, 32, 33, 34,\\n\\n"
                        " 111, 112, 113, 114,\\n 121, 122, 123, 124,\\n 131, 132, 133, 134,\\n",
                        "picture: 64 x 96",
                        "cells 1: 11 12 13 14 0 0",
                        "cells 1: 21 22 23 24 0 0",
                        "cells 1: 31 32 33 34 0 0",
                        "cells 1: 0 0 0 0 0 0",
                        "cells 1: 0 0 0 0 0 0",
                        "cells 2: 111 112 113 114 0 0",
                        "cells 2: 121 122 123 124 0 0",
                        "cells 2: 131 132 133 134 0 0",
                        "cells 2: 0 0 0 0 0 0",
                        "cells 2: 0 0 0 0 0 0",
                    }));
  }
};

}  // namespace
}  // namespace kletko::testing

QTEST_GUILESS_MAIN(kletko::testing::ClipboardProcessTest)
#include "clipboard_process_test.moc"
