#include "code_find.h"

#include <string.h>  // memrchr

#include <algorithm>
#include <cstring>

namespace kletko {

namespace {

// The cells of one layer in row order, cell i at column i % width + 1, row i / width + 1.
class LayerCells {
 public:
  LayerCells(const Document& document, int layer, uint8_t code)
      : cells_(document.Cells()),
        layer_(layer),
        width_(document.Geometry().Width()),
        size_(int64_t{width_} * document.Geometry().Height()),
        code_(code) {}

  int64_t Size() const { return size_; }
  int64_t IndexOf(CellPosition cell) const {
    const int64_t column = std::clamp(cell.column, 1, width_) - 1;
    const int64_t row = std::clamp<int64_t>(cell.row, 1, size_ / width_) - 1;
    return row * width_ + column;
  }

  // The first (or last) cell from `first` to `last` that holds the code, or -1.
  int64_t FirstIn(int64_t first, int64_t last) const {
    while (first <= last) {
      const int64_t row_end = std::min(last, (first / width_ + 1) * width_ - 1);
      const uint8_t* from = At(first);
      if (const void* hit = std::memchr(from, code_, static_cast<size_t>(row_end - first + 1)))
        return first + (static_cast<const uint8_t*>(hit) - from);
      first = row_end + 1;
    }
    return -1;
  }
  int64_t LastIn(int64_t first, int64_t last) const {
    while (first <= last) {
      const int64_t row_start = std::max(first, last / width_ * width_);
      const uint8_t* from = At(row_start);
      if (const void* hit = memrchr(from, code_, static_cast<size_t>(last - row_start + 1)))
        return row_start + (static_cast<const uint8_t*>(hit) - from);
      last = row_start - 1;
    }
    return -1;
  }
  // How many cells from `first` to `last` hold the code.
  int CountIn(int64_t first, int64_t last) const {
    int count = 0;
    while (first <= last) {
      const int64_t row_end = std::min(last, (first / width_ + 1) * width_ - 1);
      const uint8_t* from = At(first);
      // A 32-bit sum of comparisons, which the compiler turns into wide vector steps.
      uint32_t in_row = 0;
      for (int64_t i = 0, n = row_end - first + 1; i < n; ++i)
        in_row += from[i] == code_;
      count += static_cast<int>(in_row);
      first = row_end + 1;
    }
    return count;
  }

  // One pass over the layer: the cells before the found one, then the rest.
  FoundCell Found(int64_t index) const {
    const int before = CountIn(0, index - 1);
    return {static_cast<int>(index % width_) + 1, static_cast<int>(index / width_) + 1, before + 1,
            before + CountIn(index, size_ - 1)};
  }

 private:
  const uint8_t* At(int64_t index) const {
    return cells_.Row(static_cast<int>(index / width_) + 1, layer_) + index % width_;
  }

  const MatrixCells& cells_;
  int layer_;
  int width_;
  int64_t size_;
  uint8_t code_;
};

bool HasLayer(const Document& document, int layer) {
  const MatrixGeometry& geometry = document.Geometry();
  return geometry.Width() > 0 && geometry.Height() > 0 && layer >= 1 &&
         layer <= geometry.LayerCount();
}

// Searches the cells after `start` (before it, backward), then wraps round to `start` itself.
std::optional<FoundCell> FindAround(const LayerCells& cells, int64_t start,
                                    FindDirection direction) {
  const int64_t last = cells.Size() - 1;
  int64_t hit = -1;
  if (direction == FindDirection::Forward) {
    hit = cells.FirstIn(start + 1, last);
    if (hit < 0)
      hit = cells.FirstIn(0, start);
  } else {
    hit = cells.LastIn(0, start - 1);
    if (hit < 0)
      hit = cells.LastIn(start, last);
  }
  if (hit < 0)
    return std::nullopt;
  return cells.Found(hit);
}

}  // namespace

std::optional<FoundCell> FindCode(const Document& document, int layer, uint8_t code,
                                  CellPosition from, FindDirection direction) {
  if (!HasLayer(document, layer))
    return std::nullopt;
  const LayerCells cells(document, layer, code);
  return FindAround(cells, cells.IndexOf(from), direction);
}

std::optional<FoundCell> FindFirstCode(const Document& document, int layer, uint8_t code) {
  if (!HasLayer(document, layer))
    return std::nullopt;
  const LayerCells cells(document, layer, code);
  return FindAround(cells, -1, FindDirection::Forward);
}

}  // namespace kletko
