#include "area_operations.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cell_patch_builder.h"

namespace kletko {

namespace {

std::optional<CellPatch> Applied(Document& document, std::optional<CellPatch> patch) {
  if (patch)
    document.ApplyPatch(*patch, PatchDirection::Forward);
  return patch;
}

// What a flood knows of each cell of the matrix, one byte a cell: kOpen while the cell holds the
// code being filled and the flood has not reached it yet, kReached once it has, kOther for a
// cell with another code. Bytes rather than bits, so runs are found and closed with plain loops.
enum : uint8_t { kOther, kOpen, kReached };

class FloodCells {
 public:
  FloodCells(const MatrixCells& cells, int layer, const CellRect& matrix, uint8_t target)
      : width_(matrix.width), states_(1 + static_cast<size_t>(matrix.width) * matrix.height) {
    for (int row = 1; row <= matrix.height; ++row) {
      const uint8_t* line = cells.Row(row, layer);
      uint8_t* states = Row(row) + 1;
      for (int i = 0; i < width_; ++i)
        states[i] = line[i] == target ? kOpen : kOther;
    }
  }

  // Indexed by column from 1 (the store begins with one spare byte for that).
  uint8_t* Row(int row) { return states_.data() + static_cast<size_t>(row - 1) * width_; }

 private:
  int width_;
  std::vector<uint8_t> states_;
};

struct Seed {
  int column;
  int row;
};

// Scanline flood: each seed grows into the open run of its row, which is closed, and the open
// runs of the rows above and below that it touches become seeds. An explicit stack, never
// recursion. Returns the bounds of the cells reached.
CellRect Flood(FloodCells& cells, const CellRect& matrix, Seed start) {
  int min_column = start.column, max_column = start.column;
  int min_row = start.row, max_row = start.row;
  std::vector<Seed> stack{start};
  while (!stack.empty()) {
    const Seed seed = stack.back();
    stack.pop_back();
    uint8_t* line = cells.Row(seed.row);
    if (line[seed.column] != kOpen)
      continue;
    int left = seed.column;
    while (left > 1 && line[left - 1] == kOpen)
      --left;
    int right = seed.column;
    while (right < matrix.width && line[right + 1] == kOpen)
      ++right;
    // Most runs of a winding region are a cell or two long: no library call for them.
    if (right - left < 8) {
      for (int column = left; column <= right; ++column)
        line[column] = kReached;
    } else {
      std::memset(line + left, kReached, static_cast<size_t>(right - left + 1));
    }
    min_column = std::min(min_column, left);
    max_column = std::max(max_column, right);
    min_row = std::min(min_row, seed.row);
    max_row = std::max(max_row, seed.row);
    for (const int next_row : {seed.row - 1, seed.row + 1}) {
      if (next_row < 1 || next_row > matrix.height)
        continue;
      const uint8_t* next = cells.Row(next_row);
      for (int column = left; column <= right; ++column) {
        if (next[column] == kOpen && (column == left || next[column - 1] != kOpen))
          stack.push_back({column, next_row});
      }
    }
  }
  return CellRect::Spanning(min_column, min_row, max_column, max_row);
}

}  // namespace

CellRect MatrixArea(const MatrixGeometry& geometry, int layer) {
  if (layer < 1 || layer > geometry.LayerCount())
    return {1, 1, 0, 0};
  return {1, 1, std::max(0, geometry.Width()), std::max(0, geometry.Height())};
}

std::optional<CellPatch> FillRectangle(Document& document, int layer, CellRect rect, uint8_t code) {
  const CellRect area = rect.Intersected(MatrixArea(document.Geometry(), layer));
  if (area.IsEmpty())
    return std::nullopt;
  CellPatchBuilder builder(document.Cells(), layer, area);
  for (int row = area.top; row <= area.Bottom(); ++row)
    builder.AddFilledRow(code);
  return Applied(document, builder.Finish());
}

std::optional<CellPatch> FloodFill(Document& document, int layer, int column, int row,
                                   uint8_t code) {
  const CellRect matrix = MatrixArea(document.Geometry(), layer);
  if (!matrix.Contains(column, row))
    return std::nullopt;
  const MatrixCells& cells = document.Cells();
  const uint8_t target = cells.At(column, row, layer);
  if (target == code)
    return std::nullopt;
  FloodCells flood(cells, layer, matrix, target);
  const CellRect area = Flood(flood, matrix, {column, row});
  CellPatchBuilder builder(cells, layer, area);
  std::vector<uint8_t> wanted(static_cast<size_t>(area.width));
  for (int r = area.top; r <= area.Bottom(); ++r) {
    const uint8_t* current = builder.CurrentRow();
    const uint8_t* reached = flood.Row(r) + area.left;
    for (int i = 0; i < area.width; ++i) {
      // A mask rather than a branch, so the loop runs on whole vectors of cells.
      const uint8_t mask = static_cast<uint8_t>(0 - (reached[i] == kReached));
      wanted[i] = static_cast<uint8_t>((code & mask) | (current[i] & ~mask));
    }
    builder.AddRow(wanted.data());
  }
  return Applied(document, builder.Finish());
}

std::optional<CellPatch> ReplaceCode(Document& document, int layer, uint8_t old_code,
                                     uint8_t new_code) {
  const CellRect area = MatrixArea(document.Geometry(), layer);
  if (old_code == new_code || area.IsEmpty())
    return std::nullopt;
  CellPatchBuilder builder(document.Cells(), layer, area);
  std::vector<uint8_t> wanted(static_cast<size_t>(area.width));
  for (int row = area.top; row <= area.Bottom(); ++row) {
    const uint8_t* current = builder.CurrentRow();
    for (int i = 0; i < area.width; ++i) {
      const uint8_t mask = static_cast<uint8_t>(0 - (current[i] == old_code));
      wanted[i] = static_cast<uint8_t>((new_code & mask) | (current[i] & ~mask));
    }
    builder.AddRow(wanted.data());
  }
  return Applied(document, builder.Finish());
}

}  // namespace kletko
