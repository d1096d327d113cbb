#pragma once

#include <cstdint>
#include <vector>

namespace kletko {

// One cell written with a new value: its place in the store (MatrixCells::Index), the value
// it held and the value it took.
struct CellChange {
  uint32_t index;
  uint8_t before;
  uint8_t after;
};

// Cell changes in the order they were made.
using CellChangeLog = std::vector<CellChange>;

}  // namespace kletko
