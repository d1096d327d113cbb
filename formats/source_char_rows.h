#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "block_text_reading.h"
#include "cell_spelling.h"
#include "source_lexer.h"

namespace kletko {

// A level written as rows of characters: a list of quoted strings of one length.
struct CharacterRows {
  // The block (one layer, the characters' codes) or why the strings are none.
  BlockTextReading reading;
  // The place of each character (or escape) in the block's order; kind Number, `value` its code.
  std::vector<SourceToken> cells;
  // How a changed cell is written back into its string.
  std::shared_ptr<const CellSpelling> spelling;
};

// Reads the strings of a text as rows of characters, when its table is a list of quoted
// strings; nothing when the text has no such list. `lexed` are the text's tokens.
// - A list is the elements of one bracket group (not a call's arguments), or the whole text
//   when it holds only strings, one a line; two strings or more, each of more than one
//   character. Of several lists, the one of the most cells written one string a line.
// - An escape is one cell, read as the text's language reads it (C, C#, Kotlin, Lua, Rust,
//   JSON, or Python, JavaScript and Go).
// - Refused: strings of several lengths (RaggedString, the first one shorter than the
//   longest), a character outside ASCII (NotAscii), more rows or columns than a block
//   holds; not where the strings stand on one line or beside a table of numbers.
std::optional<CharacterRows> ReadCharacterRows(std::string_view text, const SourceTokens& lexed);

}  // namespace kletko
