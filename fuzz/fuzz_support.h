#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "document.h"
#include "file_header.h"
#include "read_result.h"

// What every fuzz target shares: a scratch folder for its files, checks that abort on a
// violation (so libFuzzer reports the input), and the expected outcome of reading a file,
// worked out from its bytes independently of the readers.
namespace kletko::fuzz {

// A path in this process's scratch folder (under TMPDIR), made on first use.
QString ScratchPath(const char* name);
// Writes the input to `path`, replacing what was there.
void WriteInput(const QString& path, const uint8_t* data, size_t size);
void WriteInput(const QString& path, const QByteArray& bytes);

// Aborts with `what` on stderr when the condition does not hold.
void Require(bool condition, const char* what);

// The geometry stays within the store: dimensions within 1000 x 1000 x 3, the view position
// between 1 and the larger of 1 and its dimension.
void CheckGeometry(const MatrixGeometry& geometry);

enum class FileKind { Matrix, Symbol };

// What reading the bytes must give: the error, and for a good file its dimensions and where
// its cells and shapes lie.
struct ExpectedRead {
  ReadError error = ReadError::None;
  FileHeader dimensions;
  qsizetype cells_at = 0;
  qsizetype shapes_at = 0;
};
ExpectedRead ExpectRead(FileKind kind, const uint8_t* data, size_t size);

// A document far from the start-up one: the largest matrix, viewed from its middle on the
// last layer, so that loading a smaller one must pull the view position back.
void MoveViewFarOut(Document& document);

// The cells inside the dimensions in file order: the document's own, or the given ones (which
// must lie within the store).
QByteArray CellBlockOf(const Document& document);
QByteArray CellBlockOf(const Document& document, const FileHeader& dimensions);
QByteArray ShapeBlockOf(const Document& document);

}  // namespace kletko::fuzz
