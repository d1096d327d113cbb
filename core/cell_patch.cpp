/*
 * Builds PatchCodes values and answers CellPatch's per-cell and memory queries by reading its
 * packed bitmap.
 */
#include "cell_patch.h"

namespace kletko {

PatchCodes PatchCodes::Constant(uint8_t code) {
  PatchCodes codes;
  codes.constant_ = code;
  return codes;
}

PatchCodes PatchCodes::PerCell(std::vector<uint8_t> codes) {
  PatchCodes result;
  result.per_cell_ = std::move(codes);
  return result;
}

bool CellPatch::Changes(int column, int row) const {
  if (!bounds_.Contains(column, row))
    return false;
  // With bounds left 5, top 3, width 10, cell (7, 4) is bit 1 x 10 + 2 = 12 of word 0.
  const size_t bit = static_cast<size_t>(row - bounds_.top) * static_cast<size_t>(bounds_.width) +
                     static_cast<size_t>(column - bounds_.left);
  return (bits_[bit / 64] >> (bit % 64)) & 1u;
}

size_t CellPatch::Bytes() const {
  // Capacities are counted, not sizes, because that is what the vectors hold allocated.
  return sizeof(*this) + bits_.capacity() * sizeof(uint64_t) + old_codes_.HeapBytes() +
         new_codes_.HeapBytes();
}

}  // namespace kletko
