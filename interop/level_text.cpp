/*
 * Moves whole levels between a document and program source text. It reads a source file with a
 * size cap, puts a parsed block into the document, and takes the whole matrix out as one block. It
 * also writes that block back into the text's tables. WriteMatrixIntoSource writes nothing when
 * the text already holds the block, and it maps the writer's errors onto its own result.
 */
#include "level_text.h"

#include <QFile>

#include "block_operations.h"
#include "file_blocks.h"
#include "file_io.h"

namespace kletko::interop {

std::optional<QByteArray> ReadSourceFile(const QString& path, bool* too_large) {
  // Cleared first, so a caller sees false after every failure except the size one.
  if (too_large != nullptr)
    *too_large = false;
  QFile file(path);
  if (OpenRegularFileForReading(file) != ReadError::None)
    return std::nullopt;
  const qint64 size = file.size();
  // The size is compared before any byte is read, so an oversized file is never loaded.
  if (size > kMaxSourceBytes) {
    if (too_large != nullptr)
      *too_large = true;
    return std::nullopt;
  }
  QByteArray text;
  if (!ReadExactly(file, size, text))
    return std::nullopt;
  return text;
}

void ApplyBlock(const CellBlock& block, Document& document) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(block.Width());
  geometry.SetHeight(block.Height());
  geometry.SetLayerCount(block.LayerCount());
  // The block's codes, row by row and layer after layer, are the matrix file's cell block.
  const std::vector<uint8_t>& codes = block.Codes();
  // The byte array holds codes.size() bytes copied from the block; a 4 x 3 block of 2 layers gives
  // 24.
  ApplyCellBlock(
      document, {block.Width(), block.Height(), block.LayerCount()},
      QByteArray(reinterpret_cast<const char*>(codes.data()), static_cast<qsizetype>(codes.size())),
      {});
}

CellBlock WholeMatrix(const Document& document) {
  const MatrixGeometry& geometry = document.Geometry();
  // Layers run 1 through LayerCount.
  return CopyBlock(document, CellRect{1, 1, geometry.Width(), geometry.Height()}, 1,
                   geometry.LayerCount());
}

bool SameSize(const SourceTemplate& source, const MatrixGeometry& geometry) {
  return source.Width() == geometry.Width() && source.Height() == geometry.Height() &&
         source.LayerCount() == geometry.LayerCount();
}

IntoTextResult WriteMatrixIntoSource(const Document& document, const SourceTemplate& source,
                                     const QString& path) {
  const CellBlock block = WholeMatrix(document);
  // When the text already holds these cells, nothing is written and Unchanged is returned.
  if (source.Holds(block))
    return IntoTextResult::Unchanged;
  switch (WriteFileSafely(path, [&](QIODevice& device) {
            return source.WriteBlockTo(block, device);
          }).error) {
    case WriteError::None:
      return IntoTextResult::Written;
    case WriteError::NotRegularFile:
      return IntoTextResult::NotRegularFile;
    case WriteError::Failed:
      // Failed leaves the switch and ends as CannotWrite.
      break;
  }
  return IntoTextResult::CannotWrite;
}

}  // namespace kletko::interop
