#pragma once

#include <cstdint>
#include <memory>

#include "capacity.h"

namespace kletko {

// The cell store: one fixed block of 1000 x 1000 x 3 bytes, addressed by (column, row, layer)
// counted from 1. It is never resized, so a change of the dimensions keeps every cell.
class MatrixCells {
 public:
  MatrixCells();

  uint8_t At(int column, int row, int layer) const { return data_[Index(column, row, layer)]; }
  void Set(int column, int row, int layer, uint8_t code) {
    data_[Index(column, row, layer)] = code;
  }

  // Columns 1..kMaxColumns of one row lie next to each other from this pointer on.
  const uint8_t* Row(int row, int layer) const { return &data_[Index(1, row, layer)]; }
  uint8_t* Row(int row, int layer) { return &data_[Index(1, row, layer)]; }

  static constexpr int kSize = kMaxColumns * kMaxRows * kMaxLayers;

  // The place of a cell in the store, 0 to kSize - 1: a compact name for a cell.
  static int Index(int column, int row, int layer) {
    return ((layer - 1) * kMaxRows + (row - 1)) * kMaxColumns + (column - 1);
  }
  void SetAtIndex(int index, uint8_t code) { data_[index] = code; }

 private:
  std::unique_ptr<uint8_t[]> data_;
};

}  // namespace kletko
