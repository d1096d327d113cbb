#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cell_rect.h"

namespace kletko {

// The codes of a patch's changed cells in the order of its bitmap: one code that all of them
// hold, or one byte a cell.
class PatchCodes {
 public:
  static PatchCodes Constant(uint8_t code);
  static PatchCodes PerCell(std::vector<uint8_t> codes);

  bool IsConstant() const { return per_cell_.empty(); }
  uint8_t ConstantCode() const { return constant_; }
  const std::vector<uint8_t>& PerCellCodes() const { return per_cell_; }
  // The code of the changed cell with this place in bitmap order.
  uint8_t At(size_t index) const { return IsConstant() ? constant_ : per_cell_[index]; }
  size_t HeapBytes() const { return per_cell_.capacity(); }

 private:
  uint8_t constant_ = 0;
  std::vector<uint8_t> per_cell_;
};

// One change to many cells of one layer, compact enough for the undo history: the bounding
// rectangle of the changed cells, a bitmap over it (one bit a cell, row after row, no padding
// between rows), and the codes the changed cells held before and hold after, each as one
// constant or one byte a changed cell. A whole-layer fill thus costs an eighth of a byte a cell,
// a paste of varying codes at most two and an eighth. Made by CellPatchBuilder; applied by
// Document::ApplyPatch.
class CellPatch {
 public:
  int Layer() const { return layer_; }
  const CellRect& Bounds() const { return bounds_; }
  size_t ChangedCount() const { return changed_count_; }
  const PatchCodes& OldCodes() const { return old_codes_; }
  const PatchCodes& NewCodes() const { return new_codes_; }

  // Whether the patch changes this cell of its layer.
  bool Changes(int column, int row) const;
  // The memory the patch holds, itself included.
  size_t Bytes() const;

  // Calls visit(row, column, bits, first_index) for every group of up to 64 neighbouring cells
  // of a bitmap row that holds a changed cell, rows from the top, groups from the left: bit i
  // of `bits` stands for the cell at column + i, and first_index is the place in bitmap order of
  // the group's first changed cell, where its codes start.
  template <typename Visit>
  void ForEachGroup(Visit&& visit) const {
    const size_t width = static_cast<size_t>(bounds_.width);
    size_t index = 0;
    for (int k = 0; k < bounds_.height; ++k) {
      const size_t row_start = static_cast<size_t>(k) * width;
      for (size_t offset = 0; offset < width; offset += 64) {
        const uint64_t bits = BitsAt(row_start + offset, std::min<size_t>(64, width - offset));
        if (bits == 0)
          continue;
        visit(bounds_.top + k, bounds_.left + static_cast<int>(offset), bits, index);
        index += static_cast<size_t>(std::popcount(bits));
      }
    }
  }

 private:
  friend class CellPatchBuilder;

  // `count` (1..64) bits of the bitmap from bit `position` on.
  uint64_t BitsAt(size_t position, size_t count) const {
    const size_t word = position / 64;
    const size_t shift = position % 64;
    uint64_t bits = bits_[word] >> shift;
    if (shift != 0 && shift + count > 64)
      bits |= bits_[word + 1] << (64 - shift);
    return count == 64 ? bits : bits & ((uint64_t{1} << count) - 1);
  }

  int layer_ = 1;
  CellRect bounds_;
  std::vector<uint64_t> bits_;
  size_t changed_count_ = 0;
  PatchCodes old_codes_;
  PatchCodes new_codes_;
};

// Which way a patch is applied: forward writes the new codes (a redo), backward the old ones
// (an undo).
enum class PatchDirection { Forward, Backward };

}  // namespace kletko
