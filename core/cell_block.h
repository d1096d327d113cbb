#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cell_editing.h"
#include "cell_rect.h"

namespace kletko {

class Document;

// A rectangle of cells lifted out of a level: width x height cells in 1 to 3 layers, and the
// matrix cell it was copied from, when that is known. Cells are addressed from the block's
// top-left corner, counted from 0; the codes lie row by row, layer after layer.
class CellBlock {
 public:
  CellBlock() = default;
  // A block of 0 codes. Sizes are taken as given; a size of 0 makes an empty block.
  CellBlock(int width, int height, int layer_count);
  // A block holding `codes` (row by row, layer after layer); codes of another count than
  // width x height x layer_count make an empty block.
  CellBlock(int width, int height, int layer_count, std::vector<uint8_t> codes);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int LayerCount() const { return layer_count_; }
  bool IsEmpty() const { return codes_.empty(); }

  uint8_t At(int x, int y, int layer_index) const { return codes_[Index(x, y, layer_index)]; }
  void Set(int x, int y, int layer_index, uint8_t code) { codes_[Index(x, y, layer_index)] = code; }
  // The `width` codes of one row lie next to each other from this pointer on.
  const uint8_t* Row(int y, int layer_index) const { return &codes_[Index(0, y, layer_index)]; }
  uint8_t* Row(int y, int layer_index) { return &codes_[Index(0, y, layer_index)]; }
  // Every code, row by row, layer after layer.
  const std::vector<uint8_t>& Codes() const { return codes_; }
  // The codes taken out of a block that is no longer needed.
  std::vector<uint8_t> TakeCodes() && { return std::move(codes_); }

  // The matrix cell of the block's top-left corner where it was copied, if known.
  const std::optional<CellPosition>& Source() const { return source_; }
  void SetSource(std::optional<CellPosition> source) { source_ = source; }

  // The block seen in a mirror (left and right swapped, or top and bottom) and turned a quarter
  // clockwise or anticlockwise. The source stays: it names where the block came from.
  CellBlock MirroredLeftRight() const;
  CellBlock MirroredTopBottom() const;
  CellBlock TurnedClockwise() const;
  CellBlock TurnedAnticlockwise() const;

  bool operator==(const CellBlock&) const = default;

 private:
  size_t Index(int x, int y, int layer_index) const {
    return (static_cast<size_t>(layer_index) * height_ + y) * width_ + x;
  }

  int width_ = 0;
  int height_ = 0;
  int layer_count_ = 0;
  std::vector<uint8_t> codes_;
  std::optional<CellPosition> source_;
};

// Copies the cells of `area` (columns and rows counted from 1) from `layer_count` layers
// starting at `first_layer`. The area is cut to the matrix's width and height and the layers to
// its layer count; the block's source is the top-left cell of what was copied. An area that
// holds no cell of the matrix gives an empty block.
CellBlock CopyBlock(const Document& document, CellRect area, int first_layer, int layer_count);

}  // namespace kletko
