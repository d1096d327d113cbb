#pragma once

#include <QByteArray>
#include <QString>

#include "document.h"
#include "file_header.h"
#include "matrix_file.h"
#include "read_result.h"

namespace kletko {

// A symbol file: the head with the dimensions, then the 51 200-byte shape block; 51 214 bytes.
inline constexpr int kSymbolFileSize = kHeaderSize + kShapeBlockSize;

struct SymbolFileContent {
  QByteArray header;  // the 14 head bytes as read
  FileHeader dimensions;
  QByteArray shapes;  // kShapeBlockSize bytes
};

struct SymbolFileRead {
  ReadError error = ReadError::None;
  SymbolFileContent content;
};

// Reads and checks the whole file; a head beyond the capacity or a short file is Unreadable.
SymbolFileRead ReadSymbolFile(const QString& path);

// Applies the dimensions (in head order) and the shapes, progress once per code 0..255. The
// cells and labels stay.
void ApplySymbolFile(Document& document, const SymbolFileContent& content,
                     const ProgressValue& progress = {});

// Writes the head from the current dimensions and all shapes through WriteFileSafely.
WriteResult WriteSymbolFile(const QString& path, const Document& document,
                            const ProgressValue& progress = {}, const TargetOpened& opened = {});
// Writes the same bytes to an open device. Returns whether all were written.
bool WriteSymbolsTo(QIODevice& out, const Document& document, const ProgressValue& progress = {});

}  // namespace kletko
