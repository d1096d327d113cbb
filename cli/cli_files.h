#pragma once

#include <QByteArray>
#include <QString>

#include "cli_dimensions.h"
#include "cli_failure.h"
#include "document.h"

namespace kletko::cli {

// Reads a matrix file with the editor's reader and applies it to the document.
CliOutcome LoadMatrix(const QString& path, Document& document);

// Reads a symbol file with the editor's reader and takes its shapes alone: the dimensions in
// its head are ignored.
CliOutcome LoadSymbolShapes(const QString& path, Document& document);

// Reads a raw cell file that must hold exactly dims.CellCount() bytes. The size is checked
// before anything is read, so a huge file is refused at once.
CliOutcome ReadRawCells(const QString& path, const CliDimensions& dims, QByteArray& cells);

// Turns the result of one of the editor's writers into an outcome naming `path`.
CliOutcome WriteOutcome(bool written, const QString& path);

}  // namespace kletko::cli
