#pragma once

#include <QByteArray>
#include <QString>

#include "cell_block.h"

namespace kletko::interop {

// The languages a new source text is written in.
enum class SourceForm { C, JavaScript, Python, Rust, Lua, Csv };

// The form a file name asks for by its extension: .h and .c C, .js JavaScript, .py Python,
// .rs Rust, .lua Lua, .csv CSV; any other name, or none, a C header.
SourceForm SourceFormOfPath(const QString& path);

// The block as a new source text of that form, its table named after the file (`name`, made a
// name the language takes): one table of rows for one layer, a table of layers of rows for
// more; CSV has a line a row and an empty line between layers. Lines end with LF. Paste,
// Import and `from-text` read the text back to the same block.
QByteArray NewSourceText(const CellBlock& block, SourceForm form, const QString& name);

}  // namespace kletko::interop
