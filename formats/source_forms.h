#pragma once

#include <QtGlobal>
#include <memory>
#include <string_view>
#include <vector>

#include "block_text_reading.h"
#include "cell_spelling.h"
#include "source_lexer.h"
#include "source_names.h"

namespace kletko {

// A text read as a block in whichever form it holds its level: a table of a program's source
// (C-like, with brackets), assembly data, BASIC `DATA` lines, a Pico-8 cartridge's map, rows of
// characters; with what a template needs to write another block back into it.
struct SourceFormReading {
  BlockTextReading reading;
  // With `keep_cells`: the places of the block's cells, in the block's order.
  std::vector<SourceToken> cells;
  std::vector<SourceDefine> defines;
  SourceDialect dialect;
  std::vector<SourceRepeat> repeats;
  std::shared_ptr<const CellSpelling> spelling;
};

// Reads `text` (`max_length` bytes at most) in the form it holds. `given` are values of names
// that the text takes from elsewhere.
SourceFormReading ReadSourceForms(std::string_view text, qsizetype max_length,
                                  const SourceNames& given, bool keep_cells);

}  // namespace kletko
