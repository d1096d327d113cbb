/*
 * The binary export is only the cell block that the shared file-block writer produces.
 * WriteBinaryExport wraps it for WriteFileSafely, and WriteBinaryExportTo writes it to any open
 * device.
 */
#include "binary_export.h"

#include "file_blocks.h"

namespace kletko {

WriteResult WriteBinaryExport(const QString& path, const Document& document,
                              const ProgressValue& progress, const TargetOpened& opened) {
  return WriteFileSafely(path, AfterOpened(opened, [&](QIODevice& out) {
                           return WriteBinaryExportTo(out, document, progress);
                         }));
}

bool WriteBinaryExportTo(QIODevice& out, const Document& document, const ProgressValue& progress) {
  return WriteCellBlock(out, document, progress);
}

}  // namespace kletko
