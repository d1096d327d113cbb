// The built executable: arguments, raw stdout, stderr and the exit code through a real process.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>

#include "cli_fixture.h"
#include "special_files.h"

namespace kletko::cli::testing {
namespace {

class CliProcessTest : public CliTest {
 protected:
  // Runs the tool; standard output is a pipe, or appends to `append_to` when it is given. A
  // tool that has not ended after `timeout_ms` is killed and the test fails.
  CliRun RunProcess(const QStringList& args, const QString& append_to = {}, int timeout_ms = 30000,
                    bool as_other_user = false) const {
    QProcess process;
    if (!append_to.isEmpty())
      process.setStandardOutputFile(append_to, QIODevice::Append);
    QString program = QStringLiteral(KLETKO_CLI_BINARY);
    QStringList arguments = Resolve(args);
    // Root may write any folder; the tool is then run as the user nobody.
    if (as_other_user && geteuid() == 0) {
      arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                              QStringLiteral("--clear-groups"), program} +
                  arguments;
      program = QStringLiteral("setpriv");
    }
    process.start(program, arguments);
    const bool finished = process.waitForFinished(timeout_ms);
    EXPECT_TRUE(finished) << "the tool hung";
    if (!finished) {
      process.kill();
      process.waitForFinished();
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
  }
};

TEST_F(CliProcessTest, NewThenCodeThroughTheExecutable) {
  // A Cyrillic file name must reach the tool intact.
  const CliRun created = RunProcess({"new", "3", "1", "1", "@матрица.mtx"});
  EXPECT_EQ(created.exit_code, 0) << created.err.toStdString();
  EXPECT_EQ(Read("матрица.mtx"), MatrixFileBytes(3, 1, 1, Zeros(3), Zeros(51200)));

  Write("in.mtx", MatrixFileBytes(3, 1, 1, QByteArray::fromHex("0c00ff"), Zeros(51200)));
  const CliRun coded = RunProcess({"code", "@in.mtx"});
  EXPECT_EQ(coded.exit_code, 0);
  EXPECT_EQ(coded.out, " 12, 0, 255\r\n");
  EXPECT_EQ(coded.err, QByteArray());
}

TEST_F(CliProcessTest, ExitCodesOfFailures) {
  const CliRun usage = RunProcess({"info"});
  EXPECT_EQ(usage.exit_code, 2);
  EXPECT_TRUE(
      usage.err.startsWith("kletkograf-cli: wrong number of arguments for \"info\"\n"
                           "Usage:\n"));
  EXPECT_EQ(usage.out, QByteArray());

  const CliRun missing = RunProcess({"bin", "@absent.mtx", "@out.bin"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.err, ("kletkograf-cli: " + Path("absent.mtx") + ": no such file\n").toUtf8());
  EXPECT_FALSE(Exists("out.bin"));
}

TEST_F(CliProcessTest, HelpVersionAndUnknownOption) {
  const CliRun help = RunProcess({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_TRUE(help.out.contains("Usage:\n"));
  EXPECT_EQ(help.err, QByteArray());

  const CliRun version = RunProcess({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, QByteArray("kletkograf-cli " KLETKO_PROJECT_VERSION "\n"));

  const CliRun unknown = RunProcess({"--force"});
  EXPECT_EQ(unknown.exit_code, 2);
  EXPECT_TRUE(unknown.err.startsWith("kletkograf-cli: unknown option \"--force\"\nUsage:\n"));
  EXPECT_EQ(unknown.out, QByteArray());
}

TEST_F(CliProcessTest, IntoTextWritesInPlaceWhereTheFolderCannotBeWritten) {
  // The one case written in place; the text was once emptied there while it was still read.
  const QByteArray old_text =
      "const unsigned char level[2][3] = {\n  {1, 2, 3},\n  {4, 5, 6},\n};\n";
  ASSERT_EQ(chmod(QFile::encodeName(Path({})).constData(), 0755), 0);
  ASSERT_TRUE(QDir(Path({})).mkdir(QStringLiteral("locked")));
  Write("m.mtx", MatrixFileBytes(3, 2, 1, QByteArray::fromHex("0102030405ff"), Zeros(51200)));
  const QString source = Write("locked/level.h", old_text);
  ASSERT_EQ(chmod(QFile::encodeName(source).constData(), 0666), 0);
  ASSERT_EQ(chmod(QFile::encodeName(Path("locked")).constData(), 0555), 0);
  struct stat before {};
  ASSERT_EQ(stat(QFile::encodeName(source).constData(), &before), 0);

  const CliRun run = RunProcess({"into-text", "@m.mtx", "@locked/level.h"}, {}, 30000, true);
  EXPECT_EQ(run.exit_code, 0) << run.err.toStdString();
  const QByteArray new_text =
      "const unsigned char level[2][3] = {\n  {1, 2, 3},\n  {4, 5, 255},\n};\n";
  EXPECT_EQ(Read("locked/level.h"), new_text);
  struct stat after {};
  ASSERT_EQ(stat(QFile::encodeName(source).constData(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);

  // A text that is not a table is refused, and the file keeps the text it has.
  Write("m1.mtx", MatrixFileBytes(1, 1, 1, QByteArray::fromHex("07"), Zeros(51200)));
  const CliRun refused = RunProcess({"into-text", "@m1.mtx", "@locked/level.h"}, {}, 30000, true);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(Read("locked/level.h"), new_text);
}

TEST_F(CliProcessTest, AFifoThatNobodyWritesIsRefusedAtOnce) {
  // Opening it for reading would wait for a writer for ever.
  const kletko::testing::FilledFifo fifo(Path("fifo.mtx"));
  ASSERT_TRUE(fifo.Ready());
  const CliRun run = RunProcess({"info", "@fifo.mtx"}, {}, 5000);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err,
            ("kletkograf-cli: " + Path("fifo.mtx") + ": is not a regular file\n").toUtf8());
}

TEST_F(CliProcessTest, DashIsStandardOutputAndDevStdoutIsRefused) {
  const QByteArray cells = QByteArray::fromHex("0c00ff");
  Write("in.mtx", MatrixFileBytes(3, 1, 1, cells, Zeros(51200)));
  const CliRun dash = RunProcess({"bin", "@in.mtx", "-"});
  EXPECT_EQ(dash.exit_code, 0);
  EXPECT_EQ(dash.out, cells);

  // Standard output a pipe, and a log opened for appending: neither is a file to replace.
  const CliRun pipe = RunProcess({"bin", "@in.mtx", "/dev/stdout"});
  EXPECT_EQ(pipe.exit_code, 1);
  EXPECT_EQ(pipe.err, "kletkograf-cli: /dev/stdout: is not a regular file\n");
  const QByteArray log_bytes = "earlier build output\n";
  Write("build.log", log_bytes);
  const CliRun log = RunProcess({"bin", "@in.mtx", "/dev/stdout"}, Path("build.log"));
  EXPECT_EQ(log.exit_code, 1);
  EXPECT_EQ(log.err, "kletkograf-cli: /dev/stdout: is not a regular file\n");
  EXPECT_EQ(Read("build.log"), log_bytes);
}

}  // namespace
}  // namespace kletko::cli::testing
