#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QTemporaryDir>

#include "format_fixtures.h"
#include "matrix_file.h"
#include "symbol_file.h"

namespace kletko::testing {
namespace {

constexpr qint64 kTrailingBytes = qint64{2} << 30;  // 2 GiB of holes after the format's end

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A valid file followed by 2 GiB of sparse trailing bytes: the readers stop where the format
// ends, so it opens and the peak memory grows by far less than the file's size.
class HugeFileTest : public ::testing::Test {
 protected:
  // Writes `bytes` and extends the file with holes; false when the file system cannot.
  bool WriteWithHoles(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      return false;
    return file.resize(bytes.size() + kTrailingBytes);
  }

  QTemporaryDir dir_;
};

TEST_F(HugeFileTest, MatrixFileWithHugeTailOpensReadingOnlyTheFormat) {
  const QString path = dir_.filePath(QStringLiteral("tail.mtx"));
  const QByteArray cells = PatternBytes(12, 1);
  const QByteArray shapes = PatternBytes(kShapeBytes, 2);
  if (!WriteWithHoles(path, MatrixFileBytes(3, 2, 2, cells, shapes))) {
    GTEST_SKIP() << "the file system cannot hold a sparse file of 2 GiB";
  }
  const long before = PeakResidentKilobytes();
  const MatrixFileRead read = ReadMatrixFile(path);
  ASSERT_EQ(read.error, ReadError::None);
  EXPECT_EQ(read.content.cells, cells);
  EXPECT_EQ(read.content.shapes, shapes);
  EXPECT_LT(PeakResidentKilobytes() - before, 256 * 1024);
}

TEST_F(HugeFileTest, SymbolFileWithHugeTailLoadsReadingOnlyTheFormat) {
  const QString path = dir_.filePath(QStringLiteral("tail.tls"));
  const QByteArray shapes = PatternBytes(kShapeBytes, 3);
  if (!WriteWithHoles(path, SymbolFileBytes(300, 200, 2, shapes))) {
    GTEST_SKIP() << "the file system cannot hold a sparse file of 2 GiB";
  }
  const long before = PeakResidentKilobytes();
  const SymbolFileRead read = ReadSymbolFile(path);
  ASSERT_EQ(read.error, ReadError::None);
  EXPECT_EQ(read.content.shapes, shapes);
  EXPECT_LT(PeakResidentKilobytes() - before, 256 * 1024);
}

}  // namespace
}  // namespace kletko::testing
