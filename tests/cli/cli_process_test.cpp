// The built executable: arguments, raw stdout, stderr and the exit code through a real process.
#include <QProcess>

#include "cli_fixture.h"
#include "special_files.h"

namespace kletko::cli::testing {
namespace {

class CliProcessTest : public CliTest {
 protected:
  // Runs the tool; standard output is a pipe, or appends to `append_to` when it is given. A
  // tool that has not ended after `timeout_ms` is killed and the test fails.
  CliRun RunProcess(const QStringList& args, const QString& append_to = {},
                    int timeout_ms = 30000) const {
    QProcess process;
    if (!append_to.isEmpty())
      process.setStandardOutputFile(append_to, QIODevice::Append);
    process.start(QStringLiteral(KLETKO_CLI_BINARY), Resolve(args));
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
