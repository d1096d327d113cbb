#pragma once

#include <QIODevice>
#include <QString>
#include <optional>

#include "cli_dimensions.h"
#include "cli_failure.h"

namespace kletko::cli {

// The tool's commands. Each reads everything it needs before it writes, and writes through the
// editor's writer, so a failed command leaves no new output file and an old one unchanged.
// An `out_path` of "-" sends the output to `out`, the standard output.

// Prints "WIDTH HEIGHT LAYERS" and a newline.
CliOutcome InfoCommand(const QString& matrix_path, QIODevice& out);
// Prints "CODE COUNT" for each code that cells inside the dimensions hold, codes ascending:
// those of `layer`, or of every layer together when it is not given.
CliOutcome StatsCommand(const QString& matrix_path, std::optional<int> layer, QIODevice& out);
// Prints the digit text coding, byte for byte as the editor builds it.
CliOutcome CodeCommand(const QString& matrix_path, QIODevice& out);
// Writes the raw binary export of the matrix's cells.
CliOutcome BinCommand(const QString& matrix_path, const QString& out_path, QIODevice& out);
// Writes a symbol file with the matrix's dimensions and shapes.
CliOutcome TlsCommand(const QString& matrix_path, const QString& out_path, QIODevice& out);
// Writes a matrix file of the given dimensions, every cell 0, no shapes.
CliOutcome NewCommand(const CliDimensions& dims, const QString& out_path, QIODevice& out);
// Writes a matrix file whose cells come from a raw file of exactly W x H x L bytes and whose
// shapes come from a symbol file (when `symbols_path` is not empty) or are empty.
CliOutcome ImportCommand(const CliDimensions& dims, const QString& raw_path,
                         const QString& out_path, const QString& symbols_path, QIODevice& out);

}  // namespace kletko::cli
