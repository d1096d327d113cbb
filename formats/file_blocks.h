#pragma once

#include <QByteArray>
#include <QIODevice>

#include "document.h"
#include "file_header.h"
#include "progress_value.h"

namespace kletko {

// The cells inside the dimensions, layer by layer, row by row (W x H x L bytes, as both the
// matrix file and the binary export hold them); the progress value before each row is
// H x (layer - 1) + row.
bool WriteCellBlock(QIODevice& out, const Document& document, const ProgressValue& progress);
void ApplyCellBlock(Document& document, const FileHeader& dims, const QByteArray& cells,
                    const ProgressValue& progress);

// The 51 200-byte shape block that ends both file kinds, code by code; the progress value
// before each code is progress_base + code.
bool WriteShapeBlock(QIODevice& out, const Document& document, const ProgressValue& progress,
                     int progress_base);
void ApplyShapeBlock(Document& document, const QByteArray& shapes, const ProgressValue& progress,
                     int progress_base);

}  // namespace kletko
