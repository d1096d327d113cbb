/*
 * Builds a CellPatch by comparing, row by row, the codes an area of one layer holds with the codes
 * wanted there. AddRow diffs each row into a word-aligned bitmap of its own and appends the old
 * and new codes of the changed cells to buffers that grow as needed. NoteChangedRow widens the
 * running bounds of those cells. Rows have to come top to bottom, and any past the area's height
 * are ignored. Finish crops the bitmap to the bounds, repacks it without row padding, and stores
 * each code list once as a constant when all its codes match.
 */
#include "cell_patch_builder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kletko {

namespace {

// 64 bits of a row of words from bit `position` on; bits past the row read as 0.
uint64_t ReadBits(const uint64_t* row, size_t words, size_t position) {
  const size_t word = position / 64;
  const size_t shift = position % 64;
  uint64_t bits = row[word] >> shift;
  // Only the last word of a row stops here, so bits past the row read as 0.
  if (shift != 0 && word + 1 < words)
    bits |= row[word + 1] << (64 - shift);
  return bits;
}

// Sets the bits of `value` (its low `count` bits, the rest 0) from bit `position` on.
void OrBits(uint64_t* bits, size_t position, uint64_t value, size_t count) {
  const size_t word = position / 64;
  const size_t shift = position % 64;
  bits[word] |= value << shift;
  // Spills into the next word only when the value crosses a word boundary.
  if (shift != 0 && shift + count > 64)
    bits[word + 1] |= value >> (64 - shift);
}

uint64_t Load8(const uint8_t* bytes) {
  uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// Whether one of the eight bytes of `value` is 0.
bool HasZeroByte(uint64_t value) {
  // Subtracting 1 from each byte borrows into its high bit for a zero byte; masking with ~value
  // drops bytes whose high bit was already set, so a surviving high bit means a zero byte, here a
  // cell that keeps its code.
  return ((value - 0x0101010101010101u) & ~value & 0x8080808080808080u) != 0;
}

}  // namespace

CellPatchBuilder::CellPatchBuilder(const MatrixCells& cells, int layer, CellRect area)
    : cells_(cells),
      layer_(layer),
      area_(area.IsEmpty() ? CellRect{area.left, area.top, 0, 0} : area),
      words_per_row_((std::max(area_.width, 0) + 63) / 64),
      row_bits_(static_cast<size_t>(words_per_row_) * static_cast<size_t>(area_.height)) {}

const uint8_t* CellPatchBuilder::CurrentRow() const {
  return cells_.Row(area_.top + rows_added_, layer_) + (area_.left - 1);
}

void CellPatchBuilder::AddFilledRow(uint8_t code) {
  filled_row_.assign(static_cast<size_t>(area_.width), code);
  AddRow(filled_row_.data());
}

void CellPatchBuilder::AddRow(const uint8_t* wanted) {
  if (rows_added_ >= area_.height)
    return;
  const int width = area_.width;
  const uint8_t* current = CurrentRow();
  uint64_t* bits = row_bits_.data() + static_cast<size_t>(rows_added_) * words_per_row_;
  // Spare room for a whole row of changes is made before the scan, so the unchecked writes below
  // stay in range; with 100 changed, room for 120 and width 40, the buffers grow to max(140, 240)
  // = 240.
  if (old_codes_.size() < changed_ + static_cast<size_t>(width)) {
    const size_t size = std::max(changed_ + static_cast<size_t>(width), old_codes_.size() * 2);
    old_codes_.resize(size);
    new_codes_.resize(size);
  }
  uint8_t* old_out = old_codes_.data() + changed_;
  uint8_t* new_out = new_codes_.data() + changed_;
  size_t count = 0;
  for (int word = 0; word < words_per_row_; ++word) {
    const int first = word * 64;
    const int end = std::min(width, first + 64);
    uint64_t word_bits = 0;
    int i = first;
    // Eight cells at a time where all of them keep their code or all take a new one.
    for (; i + 8 <= end; i += 8) {
      const uint64_t differences = Load8(current + i) ^ Load8(wanted + i);
      if (differences == 0)
        continue;
      // No zero byte means all eight cells differ: their codes are copied whole and eight bits
      // set.
      if (!HasZeroByte(differences)) {
        std::memcpy(old_out + count, current + i, 8);
        std::memcpy(new_out + count, wanted + i, 8);
        count += 8;
        word_bits |= uint64_t{0xFF} << (i - first);
        continue;
      }
      // A mixed group of eight is compared cell by cell.
      word_bits |= DiffCells(current, wanted, i, i + 8, first, old_out, new_out, count);
    }
    // The cells left after the last full group of eight, such as cells 64 to 69 of a row 70 wide.
    word_bits |= DiffCells(current, wanted, i, end, first, old_out, new_out, count);
    // Each word of the row is assigned whole, so row_bits_ needs no clearing between rows.
    bits[word] = word_bits;
  }
  if (count > 0)
    NoteChangedRow(bits);
  changed_ += count;
  ++rows_added_;
}

uint64_t CellPatchBuilder::DiffCells(const uint8_t* current, const uint8_t* wanted, int from,
                                     int to, int word_start, uint8_t* old_out, uint8_t* new_out,
                                     size_t& count) {
  uint64_t word_bits = 0;
  for (int i = from; i < to; ++i) {
    const uint8_t before = current[i];
    const uint8_t after = wanted[i];
    const uint64_t differs = before != after;
    // Written always, kept only when the count moves on: no branch per cell.
    old_out[count] = before;
    new_out[count] = after;
    count += differs;
    word_bits |= differs << (i - word_start);
  }
  return word_bits;
}

void CellPatchBuilder::NoteChangedRow(const uint64_t* bits) {
  if (first_changed_row_ < 0)
    first_changed_row_ = rows_added_;
  last_changed_row_ = rows_added_;
  int first = 0;
  // These scans end because a row reported here has at least one bit set.
  while (bits[first] == 0)
    ++first;
  int last = words_per_row_ - 1;
  while (bits[last] == 0)
    --last;
  const int first_column = first * 64 + std::countr_zero(bits[first]);
  const int last_column = last * 64 + 63 - std::countl_zero(bits[last]);
  // changed_ does not yet count this row, so 0 marks the first changed row; without that test the
  // initial 0 would always win.
  if (changed_ == 0 || first_column < first_changed_column_)
    first_changed_column_ = first_column;
  last_changed_column_ = std::max(last_changed_column_, last_column);
}

std::vector<uint64_t> CellPatchBuilder::PackedBits(const CellRect& bounds) const {
  const size_t width = static_cast<size_t>(bounds.width);
  std::vector<uint64_t> packed((width * static_cast<size_t>(bounds.height) + 63) / 64);
  const size_t offset = static_cast<size_t>(bounds.left - area_.left);
  for (int row = bounds.top; row <= bounds.Bottom(); ++row) {
    const uint64_t* source =
        row_bits_.data() + static_cast<size_t>(row - area_.top) * words_per_row_;
    const size_t target = static_cast<size_t>(row - bounds.top) * width;
    for (size_t done = 0; done < width; done += 64) {
      const size_t count = std::min<size_t>(64, width - done);
      // ReadBits may carry cells right of the bounds, so the bits past count are masked off.
      uint64_t bits = ReadBits(source, static_cast<size_t>(words_per_row_), offset + done);
      if (count < 64)
        bits &= (uint64_t{1} << count) - 1;
      OrBits(packed.data(), target + done, bits, count);
    }
  }
  return packed;
}

PatchCodes CellPatchBuilder::Compacted(std::vector<uint8_t>& codes, size_t count) {
  // Every code equals its successor exactly when all are the same.
  if (count == 1 || std::memcmp(codes.data(), codes.data() + 1, count - 1) == 0)
    return PatchCodes::Constant(codes[0]);
  // Only the first count bytes are kept, because doubling leaves the buffers longer than that.
  return PatchCodes::PerCell(std::vector<uint8_t>(codes.begin(), codes.begin() + count));
}

std::optional<CellPatch> CellPatchBuilder::Finish() {
  if (changed_ == 0)
    return std::nullopt;
  CellPatch patch;
  patch.layer_ = layer_;
  // The changed row and column bounds count from 0 within the area and are shifted to matrix
  // cells.
  patch.bounds_ = {area_.left + first_changed_column_, area_.top + first_changed_row_,
                   last_changed_column_ - first_changed_column_ + 1,
                   last_changed_row_ - first_changed_row_ + 1};
  patch.bits_ = PackedBits(patch.bounds_);
  patch.changed_count_ = changed_;
  patch.old_codes_ = Compacted(old_codes_, changed_);
  patch.new_codes_ = Compacted(new_codes_, changed_);
  return patch;
}

}  // namespace kletko
