#include "file_blocks.h"

#include "capacity.h"
#include "file_io.h"

namespace kletko {

bool WriteCellBlock(QIODevice& out, const Document& document, const ProgressValue& progress) {
  const FileHeader dims = HeaderOf(document.Geometry());
  for (int layer = 1; layer <= dims.layer_count; ++layer) {
    for (int row = 1; row <= dims.height; ++row) {
      ReportProgress(progress, dims.height * (layer - 1) + row);
      const auto* cells = reinterpret_cast<const char*>(document.Cells().Row(row, layer));
      if (!WriteAll(out, cells, dims.width))
        return false;
    }
  }
  return true;
}

void ApplyCellBlock(Document& document, const FileHeader& dims, const QByteArray& cells,
                    const ProgressValue& progress) {
  const auto* next = reinterpret_cast<const uint8_t*>(cells.constData());
  for (int layer = 1; layer <= dims.layer_count; ++layer) {
    for (int row = 1; row <= dims.height; ++row) {
      ReportProgress(progress, dims.height * (layer - 1) + row);
      document.SetRow(row, layer, next, dims.width);
      next += dims.width;
    }
  }
}

bool WriteShapeBlock(QIODevice& out, const Document& document, const ProgressValue& progress,
                     int progress_base) {
  const auto* shapes = reinterpret_cast<const char*>(document.Symbols().ShapeBlock());
  for (int code = 0; code < kCodeCount; ++code) {
    ReportProgress(progress, progress_base + code);
    if (!WriteAll(out, shapes + code * kShapeBytesPerCode, kShapeBytesPerCode))
      return false;
  }
  return true;
}

void ApplyShapeBlock(Document& document, const QByteArray& shapes, const ProgressValue& progress,
                     int progress_base) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(shapes.constData());
  for (int code = 0; code < kCodeCount; ++code) {
    ReportProgress(progress, progress_base + code);
    document.SetShapeBytes(code, bytes + code * kShapeBytesPerCode);
  }
}

}  // namespace kletko
