#pragma once

#include <string_view>

#include "source_forms.h"

namespace kletko {

// Texts whose tables are lines of data, one row a line.
enum class DataLinesKind {
  kNone,
  kAssembly,  // `.byte`, `.db`, `db`, `dc.b`, `defb`... directives, labels, `;` comments
  kBasic,     // `DATA` lines, numbered or not, with `REM` and `'` comments
};

// Tells whether the text is assembly data or BASIC `DATA` lines by its lines.
DataLinesKind DetectDataLines(std::string_view text);

// Reads the data lines of an assembly or BASIC text as a block: each data line is a row, a
// label or an empty line starts a table, tables of one size are layers.
SourceFormReading ReadDataLines(std::string_view text, DataLinesKind kind, const SourceNames& given,
                                bool keep_cells);

}  // namespace kletko
