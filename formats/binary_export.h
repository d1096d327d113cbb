#pragma once

#include <QString>

#include "document.h"
#include "matrix_file.h"

namespace kletko {

// Writes the cells inside the dimensions and nothing else, layer by layer, row by row;
// progress H x (layer - 1) + row before each row. Returns whether the file was written.
bool WriteBinaryExport(const QString& path, const Document& document,
                       const ProgressValue& progress = {});

}  // namespace kletko
