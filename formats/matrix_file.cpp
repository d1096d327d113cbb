/*
 * Reads, applies and writes whole matrix files: the head, the cells and the shape block, in that
 * order. Reading fills a MatrixFileContent and checks every size before ApplyMatrixFile changes
 * any document. Reading and writing share one progress scale: L x H row steps, then the code
 * steps.
 */
#include "matrix_file.h"

#include "capacity.h"
#include "file_blocks.h"

namespace kletko {

MatrixFileRead ReadMatrixFile(const QString& path) {
  MatrixFileRead result;
  QFile file(path);
  MatrixFileContent& content = result.content;
  result.error = ReadFileHeader(file, content.header, content.dimensions);
  if (result.error != ReadError::None)
    return result;
  // Reading stops at the first short block; the partial content stays with the error, and
  // OpenMatrixFile returns before applying it.
  if (!ReadExactly(file, CellCount(content.dimensions), content.cells) ||
      !ReadExactly(file, kShapeBlockSize, content.shapes)) {
    result.error = ReadError::Unreadable;
  }
  return result;
}

int MatrixProgressMaximum(const FileHeader& dimensions) {
  // 255 steps follow the rows: 3 layers of 100 rows give 300 + 255 = 555.
  return dimensions.layer_count * dimensions.height + 255;
}

void ApplyMatrixFile(Document& document, const MatrixFileContent& content,
                     const ProgressValue& progress) {
  ApplyHeaderToGeometry(content.header, document.Geometry());
  const FileHeader& dims = content.dimensions;
  ApplyCellBlock(document, dims, content.cells, progress);
  // The shape steps start where the row steps end, at L x H.
  ApplyShapeBlock(document, content.shapes, progress, dims.layer_count * dims.height);
}

WriteResult WriteMatrixFile(const QString& path, const Document& document,
                            const ProgressValue& progress, const TargetOpened& opened) {
  // The document and the progress callback are captured by reference. WriteFileSafely calls the
  // body before it returns, so no reference outlives this call.
  return WriteFileSafely(path, AfterOpened(opened, [&](QIODevice& out) {
                           return WriteMatrixTo(out, document, progress);
                         }));
}

bool WriteMatrixTo(QIODevice& out, const Document& document, const ProgressValue& progress) {
  const FileHeader dims = HeaderOf(document.Geometry());
  if (!WriteAll(out, EncodeFileHeader(dims)))
    return false;
  if (!WriteCellBlock(out, document, progress))
    return false;
  return WriteShapeBlock(out, document, progress, dims.layer_count * dims.height);
}

}  // namespace kletko
