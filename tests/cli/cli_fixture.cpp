/*
 * Gives the command-line tests their byte makers and the CliTest steps that write, read and check
 * files in the test's temporary folder and run the tool in-process. Run passes its arguments
 * through Resolve, hands them to RunCli with two in-memory buffers for standard output and error,
 * and returns the exit code with both buffers' bytes.
 */
#include "cli_fixture.h"

#include <QBuffer>
#include <QFile>

#include "run_cli.h"

namespace kletko::cli::testing {

QByteArray Pattern(qsizetype size, int seed) {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i)
    bytes[i] = static_cast<char>((i * 7 + seed * 31 + i / 256) % 256);
  return bytes;
}

QByteArray ShapePattern(int seed) {
  return Pattern(51200, seed);
}

QByteArray Zeros(qsizetype size) {
  return QByteArray(size, '\0');
}

QString CliTest::Write(const QString& name, const QByteArray& bytes) const {
  QFile file(Path(name));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  EXPECT_EQ(file.write(bytes), bytes.size());
  return file.fileName();
}

QByteArray CliTest::Read(const QString& name) const {
  QFile file(Path(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  return file.readAll();
}

bool CliTest::Exists(const QString& name) const {
  return QFile::exists(Path(name));
}

QStringList CliTest::Resolve(const QStringList& args) const {
  QStringList resolved;
  for (const QString& arg : args)
    resolved << (arg.startsWith(QLatin1Char('@')) ? Path(arg.mid(1)) : arg);
  return resolved;
}

CliRun CliTest::Run(const QStringList& args) const {
  QBuffer out;
  QBuffer err;
  out.open(QIODevice::WriteOnly);
  err.open(QIODevice::WriteOnly);
  CliRun run;
  run.exit_code = RunCli(Resolve(args), out, err);
  run.out = out.data();
  run.err = err.data();
  return run;
}

}  // namespace kletko::cli::testing
