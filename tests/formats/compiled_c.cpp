/*
 * Writes a C program into a temporary directory, compiles it with the build's C compiler, runs it
 * and hands its standard output back to a test. CCompiler gives the compiler path fixed when the
 * tests were built, and CompiledOutput uses it. Each failure along the way (write, compile, run)
 * becomes a gtest assertion failure with a message rather than an exception.
 */
#include "compiled_c.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace kletko::testing {

QString CCompiler() {
  return QStringLiteral(KLETKO_C_COMPILER);
}

::testing::AssertionResult CompiledOutput(const QByteArray& source, const QStringList& flags,
                                          QByteArray& output) {
  // QTemporaryDir removes itself on destruction, so the source and the program go away when this
  // function returns.
  QTemporaryDir dir;
  const QString source_path = dir.filePath(QStringLiteral("level.c"));
  const QString program = dir.filePath(QStringLiteral("level"));
  QFile file(source_path);
  if (!file.open(QIODevice::WriteOnly) || file.write(source) != source.size())
    return ::testing::AssertionFailure() << "cannot write " << source_path.toStdString();
  file.close();
  QProcess compiler;
  compiler.start(CCompiler(), flags + QStringList{QStringLiteral("-o"), program, source_path});
  // A compile that runs past 60 seconds counts the same as one that exits nonzero.
  if (!compiler.waitForFinished(60000) || compiler.exitCode() != 0) {
    return ::testing::AssertionFailure() << "does not compile:\n"
                                         << compiler.readAllStandardError().toStdString();
  }
  QProcess run;
  run.start(program, {});
  if (!run.waitForFinished(60000) || run.exitCode() != 0)
    return ::testing::AssertionFailure() << "the compiled program failed";
  output = run.readAllStandardOutput();
  return ::testing::AssertionSuccess();
}

}  // namespace kletko::testing
