#pragma once

#include <QByteArray>
#include <QString>

#include "document.h"
#include "file_header.h"
#include "file_io.h"
#include "progress_value.h"
#include "read_result.h"

namespace kletko {

// A matrix file: head, W x H x L cells (layer, row, column), then the 51 200-byte shape block.
struct MatrixFileContent {
  QByteArray header;  // the 14 head bytes as read
  FileHeader dimensions;
  QByteArray cells;   // W x H x L bytes in file order
  QByteArray shapes;  // kShapeBlockSize bytes
};

struct MatrixFileRead {
  ReadError error = ReadError::None;
  MatrixFileContent content;
};

// Reads and checks the whole file without touching any document. Reads no more than the
// format uses: bytes after the shapes are never read.
MatrixFileRead ReadMatrixFile(const QString& path);

// The progress maximum of reading or writing a matrix: L x H + 255.
int MatrixProgressMaximum(const FileHeader& dimensions);

// Applies a checked file: dimensions (in head order), cells, shapes. The view size, the
// labels, the selected code and the cells outside the new dimensions stay.
void ApplyMatrixFile(Document& document, const MatrixFileContent& content,
                     const ProgressValue& progress = {});

// Writes the document's matrix file through WriteFileSafely; on failure the old file stays as
// it was.
WriteResult WriteMatrixFile(const QString& path, const Document& document,
                            const ProgressValue& progress = {}, const TargetOpened& opened = {});
// Writes the same bytes to an open device, such as standard output. Returns whether all were
// written.
bool WriteMatrixTo(QIODevice& out, const Document& document, const ProgressValue& progress = {});

}  // namespace kletko
