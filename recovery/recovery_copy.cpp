/*
 * Builds, stores and restores recovery copies. TakeSnapshot fills a RecoveryCopy from the
 * document. EncodeRecoveryHead puts five text lines and a blank line before the matrix bytes, and
 * WriteRecoveryCopy hands head and matrix to WritePrivateFile. ReadRecoveryCopy reads at most
 * kLargestCopy bytes, and DecodeRecoveryCopy rejects anything malformed, checking the matrix part
 * through ParseMatrix. ApplyRecoveryCopy then loads the result into a Document.
 */
#include "recovery_copy.h"

#include <QBuffer>
#include <QList>
#include <QUrl>
#include <cstring>

#include "capacity.h"
#include "copy_file.h"
#include "file_header.h"
#include "matrix_file.h"

namespace kletko {

namespace {

// Compared as the whole first line, so a copy that starts with any other string does not decode.
constexpr char kMagic[] = "KLETKOGRAF-RECOVERY 1";
// Decoding demands exactly this many label bytes, and exactly twice as many hex digits in the
// head.
constexpr int kLabelBlockSize = kCodeCount * kLabelLength;
// The largest copy: a full head, 3 million cells, the shapes, the labels in hex and a path.
constexpr qint64 kLargestCopy = 4 * 1024 * 1024;

// Code c's label starts at c * kLabelLength, the same offset ApplyRecoveryCopy reads it back from.
QByteArray LabelBlock(const Document& document) {
  QByteArray block;
  block.reserve(kLabelBlockSize);
  for (int code = 0; code < kCodeCount; ++code) {
    const Label& label = document.Symbols().LabelOf(code);
    block.append(reinterpret_cast<const char*>(label.data()), kLabelLength);
  }
  return block;
}

// The matrix part checked as Open checks a file, and also for its exact length.
std::optional<MatrixFileContent> ParseMatrix(const QByteArray& bytes) {
  if (bytes.size() < kHeaderSize || !HasSignature(bytes))
    return std::nullopt;
  MatrixFileContent content;
  content.header = bytes.left(kHeaderSize);
  content.dimensions = DecodeFileHeader(content.header);
  // Dimensions beyond capacity are rejected before CellCount, so the length computed below stays
  // within the limits.
  if (!FitsCapacity(content.dimensions))
    return std::nullopt;
  const qint64 cells = CellCount(content.dimensions);
  // One byte a cell between header and shape block; a single byte too many or too few rejects the
  // whole matrix.
  if (bytes.size() != kHeaderSize + cells + kShapeBlockSize)
    return std::nullopt;
  content.cells = bytes.mid(kHeaderSize, cells);
  // By the length check above, the rest is exactly kShapeBlockSize bytes.
  content.shapes = bytes.mid(kHeaderSize + cells);
  return content;
}

// "name value" with exactly this name.
std::optional<QByteArray> Field(const QByteArray& line, const char* name) {
  // The space in the prefix keeps "timex 5" from matching "time". The value is everything after it
  // and may be empty.
  const QByteArray prefix = QByteArray(name) + ' ';
  if (!line.startsWith(prefix))
    return std::nullopt;
  return line.mid(prefix.size());
}

}  // namespace

RecoveryCopy SnapshotOf(const Document& document, const QDateTime& time) {
  RecoveryCopy copy;
  TakeSnapshot(document, copy, time);
  return copy;
}

void TakeSnapshot(const Document& document, RecoveryCopy& copy, const QDateTime& time) {
  // The final length is known from the geometry, so the reserve below is the only allocation the
  // writing needs.
  const qsizetype size = kHeaderSize + CellCount(HeaderOf(document.Geometry())) + kShapeBlockSize;
  // Emptied but kept, unless another holder shares it; then one allocation of the full size.
  copy.matrix.resize(0);
  copy.matrix.reserve(size);
  QBuffer buffer(&copy.matrix);
  buffer.open(QIODevice::WriteOnly);
  WriteMatrixTo(buffer, document);
  copy.labels = LabelBlock(document);
  copy.file_path = document.FilePath();
  // Kept in UTC, as DecodeRecoveryCopy produces it.
  copy.time = time.toUTC();
}

QByteArray EncodeRecoveryHead(const RecoveryCopy& copy) {
  QByteArray head(kMagic);
  // Milliseconds since the epoch, in decimal.
  head += "\ntime " + QByteArray::number(copy.time.toMSecsSinceEpoch());
  // The path is percent-encoded from its UTF-8 form, so no byte in it can end a line or the head.
  head += "\npath " + QUrl::toPercentEncoding(copy.file_path);
  head += "\nlabels " + copy.labels.toHex();
  // The stated length lets decoding detect a copy that was cut short.
  head += "\nmatrix " + QByteArray::number(copy.matrix.size());
  head += "\n\n";
  return head;
}

std::optional<RecoveryCopy> DecodeRecoveryCopy(const QByteArray& bytes) {
  // No head value can contain a newline (numbers, percent-encoding, hex), so the first blank line
  // is the end of the head.
  const qsizetype end_of_head = bytes.indexOf("\n\n");
  if (end_of_head < 0)
    return std::nullopt;
  const QList<QByteArray> lines = bytes.left(end_of_head).split('\n');
  if (lines.size() != 5 || lines[0] != kMagic)
    return std::nullopt;
  const auto time = Field(lines[1], "time");
  const auto path = Field(lines[2], "path");
  const auto labels = Field(lines[3], "labels");
  const auto size = Field(lines[4], "matrix");
  if (!time || !path || !labels || !size)
    return std::nullopt;
  bool time_ok = false;
  bool size_ok = false;
  RecoveryCopy copy;
  copy.time = QDateTime::fromMSecsSinceEpoch(time->toLongLong(&time_ok), Qt::UTC);
  copy.file_path = QString::fromUtf8(QByteArray::fromPercentEncoding(*path));
  copy.labels = QByteArray::fromHex(*labels);
  copy.matrix = bytes.mid(end_of_head + 2);
  const qint64 matrix_size = size->toLongLong(&size_ok);
  // The path must not be empty; an untitled document stores "*". fromHex skips characters it
  // cannot read, so both the decoded size and the hex text's length are compared. The matrix must
  // have exactly the stated length and pass ParseMatrix.
  if (!time_ok || !size_ok || copy.file_path.isEmpty() || copy.labels.size() != kLabelBlockSize ||
      labels->size() != 2 * kLabelBlockSize || matrix_size != copy.matrix.size() ||
      !ParseMatrix(copy.matrix))
    return std::nullopt;
  return copy;
}

int WriteRecoveryCopy(const QString& path, const RecoveryCopy& copy) {
  return WritePrivateFile(path, EncodeRecoveryHead(copy), copy.matrix);
}

std::optional<RecoveryCopy> ReadRecoveryCopy(const QString& path) {
  const std::optional<QByteArray> bytes = ReadRegularFile(path, kLargestCopy);
  if (!bytes)
    return std::nullopt;
  return DecodeRecoveryCopy(*bytes);
}

void ApplyRecoveryCopy(Document& document, const RecoveryCopy& copy) {
  // A matrix that does not parse leaves dimensions, cells and shapes as they were. A label block
  // of the wrong size sets no labels. The path and Modified are set in every case.
  if (const auto content = ParseMatrix(copy.matrix))
    ApplyMatrixFile(document, *content);
  for (int code = 0; code < kCodeCount && copy.labels.size() == kLabelBlockSize; ++code) {
    Label label;
    std::memcpy(label.data(), copy.labels.constData() + code * kLabelLength, kLabelLength);
    document.SetLabel(code, label);
  }
  document.SetFilePath(copy.file_path);
  document.SetModified(true);
}

}  // namespace kletko
