/*
 * Builds, reshapes and fills CellBlock values. The constructors keep the three sizes and the code
 * count in agreement, so a block is either fully sized or 0 x 0 x 0. The mirror and turn methods
 * each return a new block with its codes rearranged layer by layer and its source kept. CopyBlock
 * clips the requested area and layer span to the document's matrix, then copies the cells row by
 * row from the document's cell store.
 */
#include "cell_block.h"

#include <algorithm>
#include <cstring>

#include "document.h"

namespace kletko {

// Negative sizes are clamped to 0 before they are multiplied into the size of codes_.
CellBlock::CellBlock(int width, int height, int layer_count)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      layer_count_(std::max(layer_count, 0)),
      codes_(static_cast<size_t>(width_) * height_ * layer_count_) {
  // A zero in any size gives 0 codes; resetting all three keeps Width, Height and LayerCount in
  // step with IsEmpty, so (5, 0, 2) becomes 0 x 0 x 0.
  if (codes_.empty())
    width_ = height_ = layer_count_ = 0;
}

// Starting from the default block lets each rejected input return an all-zero empty block; 3 x 2 x
// 1, for instance, must come with exactly 6 codes.
CellBlock::CellBlock(int width, int height, int layer_count, std::vector<uint8_t> codes)
    : CellBlock() {
  if (width <= 0 || height <= 0 || layer_count <= 0 ||
      codes.size() != static_cast<size_t>(width) * height * layer_count)
    return;
  width_ = width;
  height_ = height;
  layer_count_ = layer_count;
  codes_ = std::move(codes);
}

CellBlock CellBlock::MirroredLeftRight() const {
  CellBlock mirrored = *this;
  for (int layer = 0; layer < layer_count_; ++layer) {
    for (int y = 0; y < height_; ++y) {
      uint8_t* row = mirrored.Row(y, layer);
      std::reverse(row, row + width_);
    }
  }
  return mirrored;
}

CellBlock CellBlock::MirroredTopBottom() const {
  CellBlock mirrored = *this;
  for (int layer = 0; layer < layer_count_; ++layer) {
    for (int y = 0; y < height_; ++y)
      std::memcpy(mirrored.Row(height_ - 1 - y, layer), Row(y, layer), width_);
  }
  return mirrored;
}

// Turned a quarter clockwise, the block's left column becomes its top row, read bottom up.
CellBlock CellBlock::TurnedClockwise() const {
  // The size constructor leaves the source unset, so it is copied by hand; the width and height
  // swap places.
  CellBlock turned(height_, width_, layer_count_);
  turned.source_ = source_;
  for (int layer = 0; layer < layer_count_; ++layer) {
    for (int y = 0; y < height_; ++y) {
      const uint8_t* row = Row(y, layer);
      for (int x = 0; x < width_; ++x)
        turned.Set(height_ - 1 - y, x, layer, row[x]);
    }
  }
  return turned;
}

// Turned a quarter anticlockwise, the block's top row becomes its left column, read bottom up.
CellBlock CellBlock::TurnedAnticlockwise() const {
  CellBlock turned(height_, width_, layer_count_);
  turned.source_ = source_;
  for (int layer = 0; layer < layer_count_; ++layer) {
    for (int y = 0; y < height_; ++y) {
      const uint8_t* row = Row(y, layer);
      for (int x = 0; x < width_; ++x)
        turned.Set(y, width_ - 1 - x, layer, row[x]);
    }
  }
  return turned;
}

CellBlock CopyBlock(const Document& document, CellRect area, int first_layer, int layer_count) {
  const MatrixGeometry& geometry = document.Geometry();
  const CellRect inside = area.Intersected(CellRect{1, 1, geometry.Width(), geometry.Height()});
  const int first = std::max(first_layer, 1);
  // With first_layer 0 and layer_count 2, first is 1 and last is 1, so only layer 1 is copied; a
  // layer_count of 0 or less makes last < first.
  const int last = std::min(first_layer + layer_count - 1, geometry.LayerCount());
  if (inside.IsEmpty() || last < first)
    return {};
  CellBlock block(inside.width, inside.height, last - first + 1);
  block.SetSource(CellPosition{inside.left, inside.top});
  for (int layer = first; layer <= last; ++layer) {
    for (int y = 0; y < block.Height(); ++y) {
      // Subtracting 1 turns the 1-based column into a byte offset from the start of the document
      // row.
      const uint8_t* cells = document.Cells().Row(inside.top + y, layer) + (inside.left - 1);
      // Document layers count from 1, but block layers count from 0.
      std::memcpy(block.Row(y, layer - first), cells, static_cast<size_t>(block.Width()));
    }
  }
  return block;
}

}  // namespace kletko
