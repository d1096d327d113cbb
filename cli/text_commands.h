#pragma once

#include <QIODevice>
#include <QString>
#include <optional>

#include "cli_failure.h"
#include "source_names.h"

namespace kletko::cli {

// The commands of levels kept in program source, the build-pipeline form of Paste and Copy.

// Writes a matrix file from the table(s) of numbers of a source text file (C, C++, C#, Java,
// Go, Rust, JavaScript, TypeScript, Python, Lua, CSV), read as Paste reads a text: the block's
// width, height and layers become the matrix's. Shapes come from a symbol file (when
// `symbols_path` is not empty) or are empty. A text that cannot be read is refused naming its
// line, and nothing is written. `given` are values of names the text takes from elsewhere.
// With `width`, the table's numbers are taken that many to a row, row after row (a flat table).
CliOutcome FromTextCommand(const QString& source_path, const QString& out_path,
                           const QString& symbols_path, QIODevice& out,
                           const SourceNames& given = SourceNames(),
                           std::optional<int> width = std::nullopt);

// Writes the matrix's cells into the table(s) of a source text file in place, in the text's own
// form as Copy writes a pasted text back: only the numbers of changed cells change. The file is
// replaced whole when it is written; a text whose tables do not have the matrix's width, height
// and layer count is refused and the file left untouched; a text that would not change is not
// written at all.
CliOutcome IntoTextCommand(const QString& matrix_path, const QString& source_path,
                           const SourceNames& given = SourceNames());

// Writes the matrix's cells as a new source text, its form by OUT's extension as the editor's
// Export chooses it (.h and .c C, .js, .py, .rs, .lua, .csv; a C header otherwise and on
// standard output).
CliOutcome ToTextCommand(const QString& matrix_path, const QString& out_path, QIODevice& out);

}  // namespace kletko::cli
