#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cell_patch.h"
#include "matrix_cells.h"

namespace kletko {

// Makes the patch that takes an area of one layer from the codes it holds to the wanted ones.
// The wanted codes are given row by row from the top of the area; only the cells whose code
// differs become part of the patch, and the patch's bounds shrink to them. Codes that are the
// same for every changed cell are kept once. The cells are only read: the caller applies the
// patch through the document.
class CellPatchBuilder {
 public:
  // `area` must lie within the store's capacity; `layer` is 1..kMaxLayers.
  CellPatchBuilder(const MatrixCells& cells, int layer, CellRect area);

  // The wanted codes of the area's next row, area.width of them.
  void AddRow(const uint8_t* wanted);
  // The next row wanted with `code` in every cell.
  void AddFilledRow(uint8_t code);
  // The codes the area's next row holds now, for a caller that builds the wanted row from them.
  const uint8_t* CurrentRow() const;

  // The patch; none when no cell of the rows given would take another code.
  std::optional<CellPatch> Finish();

 private:
  // Compares cells from..to - 1 of a row, appends the codes of those that differ and returns
  // their bits within the word that starts at cell word_start.
  static uint64_t DiffCells(const uint8_t* current, const uint8_t* wanted, int from, int to,
                            int word_start, uint8_t* old_out, uint8_t* new_out, size_t& count);
  // Widens the bounds of the changed cells by a row that has some.
  void NoteChangedRow(const uint64_t* bits);
  // Packs the changed cells' bits into the bitmap of their own bounds.
  std::vector<uint64_t> PackedBits(const CellRect& bounds) const;
  static PatchCodes Compacted(std::vector<uint8_t>& codes, size_t count);

  const MatrixCells& cells_;
  int layer_;
  CellRect area_;
  int words_per_row_;
  int rows_added_ = 0;
  // One bit a cell of the area, each row starting on a word of its own.
  std::vector<uint64_t> row_bits_;
  std::vector<uint8_t> old_codes_;
  std::vector<uint8_t> new_codes_;
  std::vector<uint8_t> filled_row_;
  size_t changed_ = 0;
  int first_changed_row_ = -1;
  int last_changed_row_ = -1;
  int first_changed_column_ = 0;
  int last_changed_column_ = -1;
};

}  // namespace kletko
