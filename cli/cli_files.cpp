#include "cli_files.h"

#include <QFile>
#include <QFileInfo>

#include "cli_texts.h"
#include "file_blocks.h"
#include "matrix_file.h"
#include "symbol_file.h"

namespace kletko::cli {
namespace {

CliOutcome Failure(const QString& path, const QString& reason) {
  return CliFailure{path, reason};
}

CliOutcome ReadFailure(const QString& path, ReadError error) {
  if (error == ReadError::UnknownFormat)
    return Failure(path, QString::fromUtf8(texts::kUnknownFormat));
  // The reader lumps every other fault together; a missing file is worth naming apart.
  if (!QFileInfo::exists(path))
    return Failure(path, QString::fromUtf8(texts::kNoSuchFile));
  return Failure(path, QString::fromUtf8(texts::kUnreadable));
}

}  // namespace

CliOutcome LoadMatrix(const QString& path, Document& document) {
  const MatrixFileRead read = ReadMatrixFile(path);
  if (read.error != ReadError::None)
    return ReadFailure(path, read.error);
  ApplyMatrixFile(document, read.content);
  return std::nullopt;
}

CliOutcome LoadSymbolShapes(const QString& path, Document& document) {
  const SymbolFileRead read = ReadSymbolFile(path);
  if (read.error != ReadError::None)
    return ReadFailure(path, read.error);
  ApplyShapeBlock(document, read.content.shapes, {}, 0);
  return std::nullopt;
}

CliOutcome ReadRawCells(const QString& path, const CliDimensions& dims, QByteArray& cells) {
  QFile file(path);
  if (!file.exists())
    return Failure(path, QString::fromUtf8(texts::kNoSuchFile));
  if (!file.open(QIODevice::ReadOnly))
    return Failure(path, QString::fromUtf8(texts::kCannotRead));
  const qint64 expected = dims.CellCount();
  if (file.size() != expected) {
    return Failure(path, QString::fromUtf8(texts::kRawWrongSize)
                             .arg(file.size())
                             .arg(dims.width)
                             .arg(dims.height)
                             .arg(dims.layer_count)
                             .arg(expected));
  }
  cells = file.read(expected);
  if (cells.size() != expected)
    return Failure(path, QString::fromUtf8(texts::kCannotRead));
  return std::nullopt;
}

CliOutcome WriteOutcome(bool written, const QString& path) {
  if (written)
    return std::nullopt;
  return Failure(path, QString::fromUtf8(texts::kCannotWrite));
}

}  // namespace kletko::cli
