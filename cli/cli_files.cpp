/*
 * Connects the commands to the editor's file readers and writer, and turns their ReadError and
 * WriteError results into a CliFailure that names the file and gives a reason from cli_texts.h. A
 * document is changed only after a read without error. Raw input is opened and its size checked
 * before any byte is read. Output goes either to the standard-output device passed in or through
 * WriteFileSafely.
 */
#include "cli_files.h"

#include <QFile>
#include <QFileInfo>

#include "cli_texts.h"
#include "file_blocks.h"
#include "matrix_file.h"
#include "symbol_file.h"

namespace kletko::cli {
namespace {

CliOutcome Failure(const QString& path, const char* reason) {
  return CliFailure{path, QString::fromUtf8(reason)};
}

// Maps a reader error to a reason: an absent path gives "no such file", while an existing file
// that fails for any other cause gives the broader unreadable text.
CliOutcome ReadFailure(const QString& path, ReadError error) {
  if (error == ReadError::UnknownFormat)
    return Failure(path, texts::kUnknownFormat);
  if (error == ReadError::NotRegularFile)
    return Failure(path, texts::kNotRegularFile);
  // The reader lumps every other fault together; a missing file is worth naming apart.
  if (!QFileInfo::exists(path))
    return Failure(path, texts::kNoSuchFile);
  return Failure(path, texts::kUnreadable);
}

// A failed standard output is named by the text "standard output" in place of a path.
CliOutcome StandardOutputFailure() {
  return Failure(QString::fromUtf8(texts::kStandardOutput), texts::kCannotWrite);
}

}  // namespace

CliOutcome LoadMatrix(const QString& path, Document& document) {
  const MatrixFileRead read = ReadMatrixFile(path);
  if (read.error != ReadError::None)
    return ReadFailure(path, read.error);
  // Applied only after a clean read, so a failed load leaves the document as it was.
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

CliOutcome OpenInputFile(QFile& file) {
  const QString path = file.fileName();
  // Checked before opening, so a missing path gets its own reason instead of the generic "cannot
  // be read".
  if (!file.exists())
    return Failure(path, texts::kNoSuchFile);
  const ReadError opened = OpenRegularFileForReading(file);
  if (opened == ReadError::NotRegularFile)
    return Failure(path, texts::kNotRegularFile);
  if (opened != ReadError::None)
    return Failure(path, texts::kCannotRead);
  return std::nullopt;
}

CliOutcome ReadRawCells(const QString& path, const CliDimensions& dims, QByteArray& cells) {
  QFile file(path);
  if (CliOutcome failed = OpenInputFile(file))
    return failed;
  const qint64 expected = dims.CellCount();
  // For dimensions 4 x 3 x 2, a 23-byte file fails with "has 23 bytes, but 4 x 3 x 2 = 24 are
  // expected" before anything is read; CellCount works in qint64, so the product cannot overflow.
  if (file.size() != expected) {
    return CliFailure{path, QString::fromUtf8(texts::kRawWrongSize)
                                .arg(file.size())
                                .arg(dims.width)
                                .arg(dims.height)
                                .arg(dims.layer_count)
                                .arg(expected)};
  }
  cells = file.read(expected);
  // A read that returns fewer bytes than the size promised is still refused.
  if (cells.size() != expected)
    return Failure(path, texts::kCannotRead);
  return std::nullopt;
}

CliOutcome WriteOutput(const QString& path, QIODevice& standard_output, const WriteBody& body) {
  // Only the exact path "-" means standard output; a body that returns false there is reported as
  // standard output that cannot be written.
  if (path == QLatin1String(texts::kStandardOutputPath))
    return body(standard_output) ? std::nullopt : StandardOutputFailure();
  switch (WriteFileSafely(path, body).error) {
    case WriteError::None:
      return std::nullopt;
    case WriteError::NotRegularFile:
      return Failure(path, texts::kNotRegularFile);
    // Failed leaves the switch and falls to the shared "cannot be written" reason below, which
    // also covers any value the switch does not list.
    case WriteError::Failed:
      break;
  }
  return Failure(path, texts::kCannotWrite);
}

CliOutcome WriteToStandardOutput(QIODevice& out, const QByteArray& bytes) {
  // A partial write counts as a failure, as does a return of -1.
  if (out.write(bytes) == bytes.size())
    return std::nullopt;
  return StandardOutputFailure();
}

}  // namespace kletko::cli
