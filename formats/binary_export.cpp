#include "binary_export.h"

#include "file_blocks.h"
#include "file_io.h"

namespace kletko {

bool WriteBinaryExport(const QString& path, const Document& document,
                       const ProgressValue& progress) {
  return WriteFileSafely(path,
                         [&](QIODevice& out) { return WriteCellBlock(out, document, progress); });
}

}  // namespace kletko
