#pragma once

#include <string_view>
#include <vector>

#include "block_text_reading.h"
#include "source_lexer.h"

namespace kletko {

// Finds the table or tables among the tokens of a text and reads them as one block.
// - A table is a bracket group of numbers and names (with their separators and comments)
//   that a program writes as a value: after `=`, `:` or `return`, first on its line, or as an
//   element of a list (a call's argument); a group of the declaration's type (`[16][20]`,
//   `[[u8; 4]; 3]` before `=`, `[][]uint8`), a call's or a subscript's brackets, and a group
//   holding operators, strings or calls are not. An element of a list is taken only when all
//   its cells are numbers or defined names.
// - In a table whose rows have brackets of their own, each innermost group is a row, and the
//   rows of one enclosing group are a layer; in a table without them each line is a row.
// - Without any table, the text's lines are the rows, and an empty line between rows starts the
//   next layer.
// - Every table is a layer of its own; layers must have the same width and height, at most 3.
// With `keep_cells`, the tokens of the block's numbers and names are left at the front of
// `tokens` in the block's order (row by row, layer after layer) and the rest is dropped.
BlockTextReading ReadSourceTables(std::string_view text, SourceTokens& lexed, bool keep_cells);

}  // namespace kletko
