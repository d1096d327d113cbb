#pragma once

#include <QIODevice>
#include <QString>
#include <optional>

#include "cli_failure.h"
#include "cli_options.h"

namespace kletko::cli {

// The commands that turn a matrix into pictures and tile maps, and a tile map into a matrix.
// Like the others they read everything first and write through the editor's writer.

// Draws one layer (default 1) as the field draws it, cells `--cell` pixels square (default 8),
// and writes it as PNG; "-" is standard output.
CliOutcome PngCommand(const QString& matrix_path, const QString& out_path,
                      const CliOptions& options, QIODevice& out);

// Why OUT cannot name a map, as bad usage: "-" (a map is two files), a file name holding a
// character that XML cannot hold (the picture's name, made of it, goes into the map), or a file
// name with nothing before its extension to name the picture after. Nothing when it can.
std::optional<QString> TmxOutProblem(const QString& out_path);

// Writes a TMX map and, beside it, its tileset picture; tiles `--cell` pixels (default 16).
// Both files are written or neither: a failed map takes back the picture written before it.
CliOutcome TmxCommand(const QString& matrix_path, const QString& out_path,
                      const CliOptions& options);

// Writes a matrix file from a TMX map; shapes from a symbol file when `symbols_path` is not
// empty. A map larger than 64 MB is refused before it is read.
CliOutcome FromTmxCommand(const QString& map_path, const QString& out_path,
                          const QString& symbols_path, QIODevice& out);

}  // namespace kletko::cli
