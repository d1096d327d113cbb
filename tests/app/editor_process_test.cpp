// The editor program itself, run as a child process: help, version and bad usage need no
// display; without one it says how to start and ends; a FIFO as its settings store does not
// hang the start-up.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace kletko::testing {
namespace {

// Runs the built editor as a child process with every display and platform variable removed, and
// checks its exit code, its standard output and its standard error. One data-driven slot covers
// help, version and usage errors, which need no display and exit with 0 or 2. The same slot covers
// starts with no display, which exit with 1 and print a single line ending in a hint on how to
// start. A second slot puts a FIFO where the settings store should be and starts the editor
// offscreen. It then watches standard error until the store warning appears, checks that the
// process is still running, kills it, and checks that the FIFO was left as it was.
const QString kEditor = QStringLiteral(KLETKO_EDITOR);

// The test's own environment without any display or platform.
QProcessEnvironment Headless() {
  // The child inherits the rest of the test's environment, such as HOME and library paths; only
  // the variables that could give it a display are removed.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QLatin1String(name));
  return environment;
}

// An exit_code of -1 means the child did not finish within the timeout, and -2 means it ended
// abnormally, for example by a signal. Either value makes the comparison with the expected code
// fail.
struct Run {
  int exit_code = -1;
  QString out;
  QString err;
};

Run RunEditor(const QStringList& arguments, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(kEditor, arguments);
  Run run;
  // Waits up to 60 seconds. A child that hangs is killed and reaped, and the empty Run with code
  // -1 is returned.
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  // exitCode is meaningful only after a normal exit, so a crash is given its own code.
  run.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  // Output is read only after the process has ended, so it is complete.
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

class EditorProcessTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the arguments, an optional QT_QPA_PLATFORM value, the expected exit code, the
  // expected start of standard output and an expected part of standard error.
  void endsWithoutWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM; empty: unset
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<QString>("out");  // the start of standard output
    QTest::addColumn<QString>("err");  // a part of standard error; empty: nothing at all
    const QString usage = QStringLiteral("Использование: kletkograf [ФАЙЛ.mtx | ФАЙЛ.tls]\n");
    const QString version = QStringLiteral("Клеткограф " KLETKO_VERSION "\n");
    // The hint that a start without a display is expected to print.
    const QString way_out = QStringLiteral("xvfb-run -a kletkograf\n");

    QTest::newRow("help") << QStringList{"--help"} << QString() << 0 << usage << QString();
    // A file argument and an xcb platform without a display still give the usage text and exit 0,
    // so help takes precedence over both.
    QTest::newRow("short help") << QStringList{"-h", "x.mtx"} << "xcb" << 0 << usage << QString();
    QTest::newRow("version") << QStringList{"--version"} << QString() << 0 << version << QString();
    QTest::newRow("short version") << QStringList{"-v"} << "xcb" << 0 << version << QString();
    // An unknown option exits with 2, prints nothing on standard output, and puts a line naming
    // the option followed by the usage text on standard error.
    QTest::newRow("unknown option")
        << QStringList{"--frobnicate"} << QString() << 2 << QString()
        << QStringLiteral("kletkograf: неизвестный параметр «--frobnicate»\n") + usage;
    // Two files are a usage error with exit 2 even on the offscreen platform, which needs no
    // display.
    QTest::newRow("two files") << QStringList{"a.mtx", "b.mtx"} << "offscreen" << 2 << QString()
                               << usage;
    QTest::newRow("no display") << QStringList() << QString() << 1 << QString() << way_out;
    QTest::newRow("no display with a file")
        << QStringList{"level.mtx"} << QString() << 1 << QString() << way_out;
    // An explicit xcb request, and below it a list of two desktop platforms, fail the same way as
    // the default platform when no display exists.
    QTest::newRow("x asked, no display") << QStringList() << "xcb" << 1 << QString() << way_out;
    QTest::newRow("desktops asked, no display")
        << QStringList() << "wayland;xcb" << 1 << QString() << way_out;
  }

  void endsWithoutWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(int, exit_code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcessEnvironment environment = Headless();
    // An empty platform leaves QT_QPA_PLATFORM unset, as Headless removed it.
    if (!platform.isEmpty())
      environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    const Run run = RunEditor(arguments, environment);
    QCOMPARE(run.exit_code, exit_code);
    // An empty expected prefix matches any output, so the next check requires the output to be
    // empty exactly when the prefix is.
    QVERIFY2(run.out.startsWith(out), qPrintable(run.out));
    QCOMPARE(run.out.isEmpty(), out.isEmpty());
    // An empty expected part means standard error must be completely empty, not just free of some
    // text.
    if (err.isEmpty())
      QCOMPARE(run.err, QString());
    else
      QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // Qt's own abort is never reached.
    QVERIFY(!run.err.contains(QLatin1String("Reinstalling")));
    // A missing display must give exactly one newline on standard error, and the message must
    // begin with the program's prefix. Since that error also contains the hint, it is a single
    // line that ends with the hint.
    if (exit_code == 1) {
      QCOMPARE(run.err.count(u'\n'), 1);
      QVERIFY(run.err.startsWith(QLatin1String("kletkograf: ")));
    }
  }

  // Qt's -platform option reaches Qt and the display check alike; the FIFO in the store's
  // place is reported and skipped instead of read.
  void startsPastAFifoStore() {
    // The store path follows the layout that QSettings uses under XDG_CONFIG_HOME: an organization
    // folder holding a .conf file with the application's name.
    QTemporaryDir config_home;
    QVERIFY(config_home.isValid());
    const QString folder = config_home.filePath(QStringLiteral("Клеткограф"));
    const QString store = folder + QStringLiteral("/Клеткограф.conf");
    QVERIFY(QDir().mkpath(folder));
    // A FIFO has no writer, so any open or read of the store would block the start-up.
    QCOMPARE(mkfifo(QFile::encodeName(store).constData(), 0600), 0);

    QProcessEnvironment environment = Headless();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config_home.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    // Qt's own -platform option is used instead of the environment, so the display check must read
    // it as well or the start would end for lack of a display.
    process.start(kEditor, {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    QVERIFY(process.waitForStarted());
    QString err;
    const QString warning = QStringLiteral("kletkograf: файл настроек «") + store + u'»';
    // Polls for at most 120 rounds of 500 ms, stopping as soon as the warning has arrived or the
    // process has ended.
    for (int waited = 0; waited < 120 && !err.contains(warning); ++waited) {
      process.waitForReadyRead(500);
      err += QString::fromUtf8(process.readAllStandardError());
      if (process.state() == QProcess::NotRunning)
        break;
    }
    // The state is taken before the kill, so it records whether the editor survived the start-up.
    // The kill happens before the checks so that a failing check does not leave the child running.
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished();
    QVERIFY2(running, qPrintable(err));
    // Exactly one line of the program's own messages appears, and it is the store warning.
    QCOMPARE(err.split(u'\n').filter(QLatin1String("kletkograf:")).size(), 1);
    QVERIFY2(err.split(u'\n').filter(QLatin1String("kletkograf:")).front().startsWith(warning),
             qPrintable(err));
    struct stat st {};
    // lstat is used so that the FIFO itself is examined, not followed; the editor must neither
    // replace nor remove it.
    QCOMPARE(lstat(QFile::encodeName(store).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
  }
};

}  // namespace
}  // namespace kletko::testing

// A GUI-less main is enough because this test process only starts child processes and shows no
// window.
QTEST_GUILESS_MAIN(kletko::testing::EditorProcessTest)
#include "editor_process_test.moc"
