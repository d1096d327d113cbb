#pragma once

#include <QString>

#include "document.h"
#include "file_io.h"
#include "matrix_file.h"

namespace kletko {

// Writes the cells inside the dimensions and nothing else, layer by layer, row by row, through
// WriteFileSafely; progress H x (layer - 1) + row before each row.
WriteResult WriteBinaryExport(const QString& path, const Document& document,
                              const ProgressValue& progress = {}, const TargetOpened& opened = {});
// Writes the same bytes to an open device. Returns whether all were written.
bool WriteBinaryExportTo(QIODevice& out, const Document& document,
                         const ProgressValue& progress = {});

}  // namespace kletko
