#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

#include "cli_dimensions.h"
#include "cli_failure.h"
#include "document.h"
#include "file_io.h"

namespace kletko::cli {

// Reads a matrix file with the editor's reader and applies it to the document.
CliOutcome LoadMatrix(const QString& path, Document& document);

// Reads a symbol file with the editor's reader and takes its shapes alone: the dimensions in
// its head are ignored.
CliOutcome LoadSymbolShapes(const QString& path, Document& document);

// Opens an input for reading: a missing file, one that is not a regular file and one that cannot
// be opened are each refused with their reason.
CliOutcome OpenInputFile(QFile& file);

// Reads a raw cell file that must be a regular file of exactly dims.CellCount() bytes. The
// size is checked before anything is read, so a huge file is refused at once.
CliOutcome ReadRawCells(const QString& path, const CliDimensions& dims, QByteArray& cells);

// Writes a command's output: to `standard_output` when `path` is "-", otherwise to the file
// through the editor's one writer.
CliOutcome WriteOutput(const QString& path, QIODevice& standard_output, const WriteBody& body);

// Writes bytes to standard output, or names it as the failed file.
CliOutcome WriteToStandardOutput(QIODevice& out, const QByteArray& bytes);

}  // namespace kletko::cli
