#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "source_lexer.h"

namespace kletko {

// Writes out each `[VALUE; N]` of the tokens as N copies of VALUE (a cell, or a group that may
// hold repeats itself) joined as a list's elements are, so that the tables are read as they
// would be written in full. N is a number or a name of 1..1000. Returns the outermost repeats,
// in the order of the text; nothing changes when expanding would pass kMaxSourceTokens.
std::vector<SourceRepeat> ExpandRepeats(std::string_view text, std::vector<SourceToken>& tokens);

}  // namespace kletko
