#pragma once

#include <cstddef>
#include <string_view>

namespace kletko {

// The longest text a cell may be written as.
inline constexpr int kMaxCellText = 48;

// How the cells of a text that are no numbers of their own are written back: characters of
// strings (`"#..@#"`), pairs of hexadecimal digits (a Pico-8 map). A template with a spelling
// writes every changed cell through it.
class CellSpelling {
 public:
  virtual ~CellSpelling() = default;
  // Writes `code` in the place of the cell `index` of the table (in the block's order), whose
  // text was `old`, into `out` (kMaxCellText characters at most); returns the count written, or
  // -1 when that cell cannot hold the code (a character that its string cannot write).
  virtual int Spell(size_t index, std::string_view old, unsigned char code, char* out) const = 0;
};

}  // namespace kletko
