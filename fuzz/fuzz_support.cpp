/*
 * Shared helpers for the fuzz targets: a scratch folder and input writer, an abort-on-violation
 * check, a geometry bounds check, and a decoding of the file head that predicts a reader's verdict
 * and block offsets from the raw bytes alone. CellBlockOf and ShapeBlockOf lay a document's
 * contents out as the files do, for direct byte comparison.
 */
#include "fuzz_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "capacity.h"

namespace kletko::fuzz {

// The folder is a function-level static made on the first call and shared by every later path;
// each call checks it, so a folder that could not be made stops the run at once.
QString ScratchPath(const char* name) {
  // Removed with its files when the run ends normally; a crashed run leaves it for a look.
  static QTemporaryDir folder;
  Require(folder.isValid(), "no scratch folder");
  return folder.filePath(QString::fromUtf8(name));
}

void WriteInput(const QString& path, const uint8_t* data, size_t size) {
  QFile file(path);
  // Truncate matters because a path is reused across inputs: a shorter input would otherwise leave
  // the tail of a longer earlier one in the file.
  Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input");
  Require(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
              static_cast<qint64>(size),
          "cannot write the input");
}

void WriteInput(const QString& path, const QByteArray& bytes) {
  WriteInput(path, reinterpret_cast<const uint8_t*>(bytes.constData()),
             static_cast<size_t>(bytes.size()));
}

// Aborting rather than returning makes libFuzzer treat the violation as a crash and keep the
// input.
void Require(bool condition, const char* what) {
  if (condition)
    return;
  std::fprintf(stderr, "violated: %s\n", what);
  std::abort();
}

// Dimensions may be zero, but the view position never goes below 1; for a width of 0 the first
// column must be exactly 1.
void CheckGeometry(const MatrixGeometry& g) {
  Require(g.Width() >= 0 && g.Width() <= kMaxColumns, "width within the store");
  Require(g.Height() >= 0 && g.Height() <= kMaxRows, "height within the store");
  Require(g.LayerCount() >= 0 && g.LayerCount() <= kMaxLayers, "layer count within the store");
  Require(g.FirstColumn() >= 1 && g.FirstColumn() <= std::max(1, g.Width()),
          "first column within 1..max(1, width)");
  Require(g.FirstRow() >= 1 && g.FirstRow() <= std::max(1, g.Height()),
          "first row within 1..max(1, height)");
  Require(g.CurrentLayer() >= 1 && g.CurrentLayer() <= std::max(1, g.LayerCount()),
          "current layer within 1..max(1, layer count)");
}

ExpectedRead ExpectRead(FileKind kind, const uint8_t* data, size_t size) {
  ExpectedRead expected;
  // A missing or wrong nine-byte tag is UnknownFormat; a short head, over-large dimensions or a
  // short body are Unreadable.
  if (size < 9 || std::memcmp(data, "Tegrin1.0", 9) != 0) {
    expected.error = ReadError::UnknownFormat;
    return expected;
  }
  if (size < 14) {
    expected.error = ReadError::Unreadable;
    return expected;
  }
  FileHeader& dims = expected.dimensions;
  // Width and height are big-endian 16-bit values and the layer count one byte: bytes 9 to 13 of
  // 1, 44, 0, 10, 2 give 300 x 10 x 2.
  dims = {data[9] * 256 + data[10], data[11] * 256 + data[12], data[13]};
  if (dims.width > kMaxColumns || dims.height > kMaxRows || dims.layer_count > kMaxLayers) {
    expected.error = ReadError::Unreadable;
    return expected;
  }
  expected.cells_at = 14;
  // A symbol file holds no cells, so its shapes follow the 14-byte head; a 300 x 10 x 2 matrix
  // file puts them at 14 + 6000 = 6014. Extra trailing bytes do not make a file bad.
  const qsizetype cells =
      kind == FileKind::Matrix ? qsizetype{dims.width} * dims.height * dims.layer_count : 0;
  expected.shapes_at = 14 + cells;
  if (static_cast<qsizetype>(size) < expected.shapes_at + kShapeBlockSize)
    expected.error = ReadError::Unreadable;
  return expected;
}

void MoveViewFarOut(Document& document) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(kMaxColumns);
  geometry.SetHeight(kMaxRows);
  geometry.SetLayerCount(kMaxLayers);
  geometry.SetFirstColumn(600);
  geometry.SetFirstRow(700);
  geometry.SetCurrentLayer(kMaxLayers);
}

QByteArray CellBlockOf(const Document& document) {
  return CellBlockOf(document, HeaderOf(document.Geometry()));
}

QByteArray CellBlockOf(const Document& document, const FileHeader& dimensions) {
  Require(FitsCapacity(dimensions), "cells asked beyond the store");
  QByteArray bytes;
  bytes.reserve(CellCount(dimensions));
  // Layer by layer, then row by row, taking each row's first width bytes: the order the files
  // store cells in.
  for (int layer = 1; layer <= dimensions.layer_count; ++layer) {
    for (int row = 1; row <= dimensions.height; ++row) {
      bytes.append(reinterpret_cast<const char*>(document.Cells().Row(row, layer)),
                   dimensions.width);
    }
  }
  return bytes;
}

QByteArray ShapeBlockOf(const Document& document) {
  return QByteArray(reinterpret_cast<const char*>(document.Symbols().ShapeBlock()),
                    kShapeBlockSize);
}

}  // namespace kletko::fuzz
