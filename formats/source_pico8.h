#pragma once

#include <string_view>

#include "source_forms.h"

namespace kletko {

// Whether the text holds a Pico-8 cartridge's `__map__` section: a line `__map__` followed by
// lines of hexadecimal digits.
bool IsPico8Cartridge(std::string_view text);

// Reads the `__map__` section of a Pico-8 cartridge: each line of hexadecimal digits is a row,
// two digits a cell (a full line of 256 digits is 128 cells); the section ends at the next
// `__name__` line. A changed cell is written back as two lower-case digits.
SourceFormReading ReadPico8Map(std::string_view text);

}  // namespace kletko
