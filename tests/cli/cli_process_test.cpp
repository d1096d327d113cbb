// The built executable: arguments, raw stdout, stderr and the exit code through a real process.
#include <QProcess>

#include "cli_fixture.h"

namespace kletko::cli::testing {
namespace {

class CliProcessTest : public CliTest {
 protected:
  CliRun RunProcess(const QStringList& args) const {
    QProcess process;
    process.start(QStringLiteral(KLETKO_CLI_BINARY), Resolve(args));
    EXPECT_TRUE(process.waitForFinished(30000));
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

}  // namespace
}  // namespace kletko::cli::testing
