/*
 * Moves the cell matrix and the shape block between the document and a device or a byte array,
 * reporting progress before each row and each code. The writers return false at the first failed
 * write. The appliers read without bounds checks, so the arrays must already hold the sizes that
 * the head and kShapeBlockSize give.
 */
#include "file_blocks.h"

#include <cstring>
#include <vector>

#include "capacity.h"
#include "file_io.h"

namespace kletko {

namespace {

// A multiple of the largest row, so a chunk holds whole rows.
constexpr qsizetype kWriteChunkSize = 256 * kMaxColumns;

}  // namespace

bool WriteCellBlock(QIODevice& out, const Document& document, const ProgressValue& progress) {
  const FileHeader dims = HeaderOf(document.Geometry());
  // Rows are gathered into large chunks: a few big writes cost far less than thousands of
  // row-sized ones through the device's small buffer.
  std::vector<char> chunk(static_cast<size_t>(kWriteChunkSize));
  // Bytes of the chunk filled so far; it never exceeds kWriteChunkSize.
  qsizetype used = 0;
  for (int layer = 1; layer <= dims.layer_count; ++layer) {
    for (int row = 1; row <= dims.height; ++row) {
      ReportProgress(progress, dims.height * (layer - 1) + row);
      // A row is never split: the chunk goes out first when the next row would not fit in it.
      if (used + dims.width > kWriteChunkSize) {
        if (!WriteAll(out, chunk.data(), used))
          return false;
        used = 0;
      }
      std::memcpy(chunk.data() + used, document.Cells().Row(row, layer),
                  static_cast<size_t>(dims.width));
      used += dims.width;
    }
  }
  // Sends the rows still waiting in the chunk; an empty matrix writes zero bytes, which WriteAll
  // counts as success.
  return WriteAll(out, chunk.data(), used);
}

void ApplyCellBlock(Document& document, const FileHeader& dims, const QByteArray& cells,
                    const ProgressValue& progress) {
  const auto* next = reinterpret_cast<const uint8_t*>(cells.constData());
  for (int layer = 1; layer <= dims.layer_count; ++layer) {
    for (int row = 1; row <= dims.height; ++row) {
      ReportProgress(progress, dims.height * (layer - 1) + row);
      // `next` walks `cells` in the same layer and row order as the writer, W bytes a row, so
      // `cells` must hold at least W x H x L bytes.
      document.SetRow(row, layer, next, dims.width);
      next += dims.width;
    }
  }
}

bool WriteShapeBlock(QIODevice& out, const Document& document, const ProgressValue& progress,
                     int progress_base) {
  const auto* shapes = reinterpret_cast<const char*>(document.Symbols().ShapeBlock());
  for (int code = 0; code < kCodeCount; ++code) {
    // Progress continues after the cell rows: with a base of L x H, code c reports base + c.
    ReportProgress(progress, progress_base + code);
    if (!WriteAll(out, shapes + code * kShapeBytesPerCode, kShapeBytesPerCode))
      return false;
  }
  return true;
}

void ApplyShapeBlock(Document& document, const QByteArray& shapes, const ProgressValue& progress,
                     int progress_base) {
  // `shapes` must hold kCodeCount x kShapeBytesPerCode bytes, since each code reads its slice
  // unchecked.
  const auto* bytes = reinterpret_cast<const uint8_t*>(shapes.constData());
  for (int code = 0; code < kCodeCount; ++code) {
    ReportProgress(progress, progress_base + code);
    document.SetShapeBytes(code, bytes + code * kShapeBytesPerCode);
  }
}

}  // namespace kletko
