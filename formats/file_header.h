#pragma once

#include <QByteArray>
#include <QFile>
#include <cstdint>

#include "matrix_geometry.h"
#include "read_result.h"

namespace kletko {

// The 14-byte head of matrix and symbol files: the signature "Tegrin1.0", then width and height
// as 16-bit numbers with the high byte first, then the layer count.
inline constexpr char kSignature[] = "Tegrin1.0";
inline constexpr int kSignatureSize = 9;
inline constexpr int kHeaderSize = 14;

struct FileHeader {
  int width = 0;
  int height = 0;
  int layer_count = 0;

  bool operator==(const FileHeader&) const = default;
};

FileHeader HeaderOf(const MatrixGeometry& geometry);
QByteArray EncodeFileHeader(const FileHeader& header);
// Whether the bytes start with the nine signature bytes (fewer bytes never match).
bool HasSignature(const QByteArray& bytes);
// Decodes bytes 10..14 of a head of at least kHeaderSize bytes.
FileHeader DecodeFileHeader(const QByteArray& bytes);
// Whether the document's store can hold the matrix that the head describes.
bool FitsCapacity(const FileHeader& header);
// Cells that the head describes: width x height x layers.
qint64 CellCount(const FileHeader& header);

// Opens `file`, which must be a regular file, and reads and checks its head: the signature, the
// full 14 bytes and dimensions within the capacity.
ReadError ReadFileHeader(QFile& file, QByteArray& header, FileHeader& dimensions);

// Sets the dimensions in the order the head is read, byte by byte: the high byte of the width
// first, so that the view position is clamped by it as by any smaller width.
void ApplyHeaderToGeometry(const QByteArray& header_bytes, MatrixGeometry& geometry);

}  // namespace kletko
