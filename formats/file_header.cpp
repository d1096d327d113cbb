/*
 * Builds, encodes and checks the 14-byte head of matrix files and turns it into dimensions.
 * ReadFileHeader opens the file and reads the head. It rejects a wrong signature first, then a
 * short head, then dimensions beyond the capacity. DecodeFileHeader and ApplyHeaderToGeometry both
 * read bytes 10 to 14 with the high byte first.
 */
#include "file_header.h"

#include "capacity.h"
#include "file_io.h"

namespace kletko {

namespace {

// Positions count from 1: byte 10 is bytes[9].
uint8_t ByteAt(const QByteArray& bytes, int position) {
  return static_cast<uint8_t>(bytes[position - 1]);
}

}  // namespace

FileHeader HeaderOf(const MatrixGeometry& geometry) {
  return {geometry.Width(), geometry.Height(), geometry.LayerCount()};
}

QByteArray EncodeFileHeader(const FileHeader& header) {
  QByteArray bytes(kSignature, kSignatureSize);
  // High byte first: a width of 300 is written as 1, then 44. The layer count takes a single byte.
  bytes.append(static_cast<char>(header.width / 256));
  bytes.append(static_cast<char>(header.width % 256));
  bytes.append(static_cast<char>(header.height / 256));
  bytes.append(static_cast<char>(header.height % 256));
  bytes.append(static_cast<char>(header.layer_count));
  return bytes;
}

bool HasSignature(const QByteArray& bytes) {
  return bytes.size() >= kSignatureSize &&
         QByteArrayView(bytes).first(kSignatureSize) == QByteArrayView(kSignature, kSignatureSize);
}

FileHeader DecodeFileHeader(const QByteArray& bytes) {
  return {ByteAt(bytes, 10) * 256 + ByteAt(bytes, 11), ByteAt(bytes, 12) * 256 + ByteAt(bytes, 13),
          ByteAt(bytes, 14)};
}

bool FitsCapacity(const FileHeader& header) {
  return header.width <= kMaxColumns && header.height <= kMaxRows &&
         header.layer_count <= kMaxLayers;
}

qint64 CellCount(const FileHeader& header) {
  // Widened to 64 bits before multiplying, so large dimensions cannot overflow int.
  return qint64{header.width} * header.height * header.layer_count;
}

ReadError ReadFileHeader(QFile& file, QByteArray& header, FileHeader& dimensions) {
  if (const ReadError error = OpenRegularFileForReading(file); error != ReadError::None)
    return error;
  header = file.read(kHeaderSize);
  // The signature is checked before the length: a short file with a wrong start is an unknown
  // format, and a short file with the right start is unreadable.
  if (!HasSignature(header))
    return ReadError::UnknownFormat;
  if (header.size() < kHeaderSize)
    return ReadError::Unreadable;
  dimensions = DecodeFileHeader(header);
  return FitsCapacity(dimensions) ? ReadError::None : ReadError::Unreadable;
}

void ApplyHeaderToGeometry(const QByteArray& header_bytes, MatrixGeometry& geometry) {
  geometry.SetWidth(ByteAt(header_bytes, 10));
  // The width is first set to its high byte alone, then to the full value: for 300 it goes to 1,
  // then to 1 x 256 + 44 = 300.
  geometry.SetWidth(geometry.Width() * 256 + ByteAt(header_bytes, 11));
  geometry.SetHeight(ByteAt(header_bytes, 12));
  geometry.SetHeight(geometry.Height() * 256 + ByteAt(header_bytes, 13));
  geometry.SetLayerCount(ByteAt(header_bytes, 14));
}

}  // namespace kletko
