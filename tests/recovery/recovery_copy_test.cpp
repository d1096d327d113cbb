// The recovery copy's file: its matrix part is what Save writes, a round trip restores every
// part of the document, and anything damaged is refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "capacity.h"
#include "matrix_file.h"
#include "random_edits.h"
#include "recovery_copy.h"

namespace kletko::testing {
namespace {

// Tests for the recovery copy file. A document is filled by seeded random edits, written with
// WriteRecoveryCopy and read back, and then compared with what WriteMatrixFile writes for the same
// document. ReadRecoveryCopy and ApplyRecoveryCopy must restore the dimensions, path, time,
// modified flag and labels. DecodeRecoveryCopy must refuse every damaged variant of a good copy's
// bytes.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A document with odd dimensions, cells, shapes and labels, all touched by random edits.
void FillDocument(Document& document, quint32 seed) {
  // Fixed 400 edits from a given seed, so a test run with the same seed always sees the same
  // document.
  PrepareRandomDocument(document);
  QRandomGenerator random(seed);
  for (int i = 0; i < 400; ++i)
    ApplyRandomEdit(document, random);
}

// Two documents count as equal when their saved matrix files match byte for byte and every code
// from 0 to kCodeCount - 1 has the same label.
void ExpectSameContent(const Document& a, const Document& b) {
  QTemporaryDir dir;
  ASSERT_TRUE(WriteMatrixFile(dir.filePath("a.mtx"), a));
  ASSERT_TRUE(WriteMatrixFile(dir.filePath("b.mtx"), b));
  EXPECT_EQ(ReadAll(dir.filePath("a.mtx")), ReadAll(dir.filePath("b.mtx")));
  for (int code = 0; code < kCodeCount; ++code)
    EXPECT_EQ(a.Symbols().LabelOf(code), b.Symbols().LabelOf(code)) << "code " << code;
}

TEST(RecoveryCopy, MatrixPartIsWhatSaveWrites) {
  Document document;
  FillDocument(document, 7);
  QTemporaryDir dir;
  ASSERT_TRUE(WriteMatrixFile(dir.filePath("saved.mtx"), document));
  const QString copy_path = dir.filePath("copy.recovery");
  ASSERT_EQ(WriteRecoveryCopy(copy_path, SnapshotOf(document)), 0);
  const QByteArray copy = ReadAll(copy_path);
  const QByteArray saved = ReadAll(dir.filePath("saved.mtx"));
  // Holds only if the filled matrix is larger than 50 KiB, so that the endsWith check below
  // compares a sizeable matrix part.
  ASSERT_GT(saved.size(), 51200);
  EXPECT_TRUE(copy.endsWith(saved));
  // The head ends with a blank line right before the matrix's own "Tegrin1.0" start. For a
  // 60000-byte copy with a 52000-byte matrix, that "\n\n" must sit at 60000 - 52000 - 2 = 7998.
  EXPECT_EQ(copy.indexOf("\n\nTegrin1.0"), copy.size() - saved.size() - 2);
}

TEST(RecoveryCopy, RoundTripRestoresTheWholeDocument) {
  struct Case {
    const char* name;
    QString path;
  };
  // Each path must come back exactly: one with non-ASCII letters, "*", and one with a newline and
  // a percent escape.
  const Case cases[] = {
      {"titled", QStringLiteral("/home/u/уровни/карта 1.mtx")},
      {"untitled", QStringLiteral("*")},
      {"odd characters", QStringLiteral("/tmp/a\nb %2A.mtx")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document before;
    FillDocument(before, 11);
    before.SetFilePath(c.path);
    // A fixed UTC time to the millisecond, so the stored time can be compared for exact equality.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(1'700'000'123'456, Qt::UTC);
    QTemporaryDir dir;
    ASSERT_EQ(WriteRecoveryCopy(dir.filePath("c.recovery"), SnapshotOf(before, time)), 0);
    const auto copy = ReadRecoveryCopy(dir.filePath("c.recovery"));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->time, time);
    EXPECT_EQ(copy->file_path, c.path);

    Document after;  // 10 x 10 x 1, untitled, unmodified
    ApplyRecoveryCopy(after, *copy);
    // 37 x 23 x 2 must be the dimensions of the filled document, since a fresh one is 10 x 10 x 1.
    EXPECT_EQ(after.Geometry().Width(), 37);
    EXPECT_EQ(after.Geometry().Height(), 23);
    EXPECT_EQ(after.Geometry().LayerCount(), 2);
    EXPECT_EQ(after.FilePath(), c.path);
    EXPECT_TRUE(after.Modified());
    ExpectSameContent(before, after);
  }
}

TEST(RecoveryCopy, LargestMatrixRoundTrips) {
  Document before;
  before.Geometry().SetWidth(kMaxColumns);
  before.Geometry().SetHeight(kMaxRows);
  before.Geometry().SetLayerCount(kMaxLayers);
  // Writes the cell at the highest index in every dimension, so the read-back reaches the matrix's
  // far end.
  before.SetCell(kMaxColumns, kMaxRows, kMaxLayers, 201);
  QTemporaryDir dir;
  ASSERT_EQ(WriteRecoveryCopy(dir.filePath("big.recovery"), SnapshotOf(before)), 0);
  const auto copy = ReadRecoveryCopy(dir.filePath("big.recovery"));
  ASSERT_TRUE(copy.has_value());
  Document after;
  ApplyRecoveryCopy(after, *copy);
  EXPECT_EQ(after.Cells().At(kMaxColumns, kMaxRows, kMaxLayers), 201);
}

TEST(RecoveryCopy, DamagedFilesAreRefused) {
  Document document;
  FillDocument(document, 3);
  const RecoveryCopy copy = SnapshotOf(document);
  const QByteArray head = EncodeRecoveryHead(copy);
  // The good bytes are the head followed by the matrix, so offsets from head.size() land inside
  // the matrix part.
  const QByteArray good = head + copy.matrix;
  ASSERT_TRUE(DecodeRecoveryCopy(good).has_value());

  // A copy of the good bytes with the first occurrence of `from` swapped for `to`.
  auto replaced = [&](const QByteArray& from, const QByteArray& to) {
    QByteArray bytes = good;
    const qsizetype at = bytes.indexOf(from);
    return bytes.replace(at, from.size(), to);
  };
  QByteArray foreign_signature = good;
  foreign_signature[head.size() + 4] = 'X';
  QByteArray too_wide = good;  // a width of 1001 in the matrix head
  // Bytes 9 and 10 hold the width high byte first, so 3 * 256 + 0xE9 = 1001.
  too_wide[head.size() + 9] = 3;
  too_wide[head.size() + 10] = static_cast<char>(0xE9);
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"some other file", QByteArray("Tegrin1.0 not a copy\n\n")},
      {"cut short", good.left(good.size() - 1)},
      {"cut inside the head", good.left(head.size() - 3)},
      {"longer than its matrix", good + '\0'},
      {"other magic", replaced("KLETKOGRAF-RECOVERY 1", "KLETKOGRAF-RECOVERY 2")},
      {"time not a number", replaced("\ntime ", "\ntime x")},
      {"labels short", replaced("\nlabels ", "\nlabels 00")},
      {"field missing", replaced("\npath ", "\nname ")},
      {"empty path", replaced("\npath " + QUrl::toPercentEncoding(copy.file_path), "\npath ")},
      {"foreign matrix signature", foreign_signature},
      {"matrix beyond capacity", too_wide},
  };
  // Every case, whether short, long, renamed or over capacity, must decode to nothing.
  for (const auto& c : cases)
    EXPECT_FALSE(DecodeRecoveryCopy(c.bytes).has_value()) << c.name;
}

}  // namespace
}  // namespace kletko::testing
