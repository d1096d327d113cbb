#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "file_bytes.h"

namespace kletko::cli::testing {

// What one run of the tool gave back.
struct CliRun {
  int exit_code = -1;
  QByteArray out;
  QByteArray err;
};

// File bytes built by hand, independent of the writers under test.
using kletko::testing::HeadFor;
using kletko::testing::MatrixFileBytes;
using kletko::testing::SymbolFileBytes;

// `size` bytes that differ from their neighbours and from other seeds.
QByteArray Pattern(qsizetype size, int seed);
// A shape block whose every byte is set, reserved fields and kinds above 4 included.
QByteArray ShapePattern(int seed);
QByteArray Zeros(qsizetype size);

// A temporary folder for the files of one test, and the tool run in-process.
class CliTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_->filePath(name); }
  QString Write(const QString& name, const QByteArray& bytes) const;
  QByteArray Read(const QString& name) const;
  bool Exists(const QString& name) const;
  // Runs the tool; "@name" arguments stand for files in the temporary folder.
  CliRun Run(const QStringList& args) const;
  QStringList Resolve(const QStringList& args) const;

  std::unique_ptr<QTemporaryDir> dir_ = std::make_unique<QTemporaryDir>();
};

}  // namespace kletko::cli::testing
