#pragma once

#include <array>
#include <functional>
#include <vector>

#include "cell_rect.h"
#include "matrix_cells.h"
#include "matrix_geometry.h"
#include "rule_set.h"

namespace kletko {

// Works out one pass's codes over an area of its layer. The layers it reads are first copied
// with a margin of the pass's reach, the cells past the matrix's edge filled as the pass says,
// so matching a pattern cell is one load at a fixed offset and one bit test.
class PassRunner {
 public:
  // `cells` hold the level the pass reads, in the matrix's dimensions.
  PassRunner(const MatrixCells& cells, const MatrixGeometry& geometry, const RuleSet& rules,
             const RulePass& pass);

  // Works out the pass's codes over `area` (inside the matrix) and hands them over row by row,
  // from the top: take(row, codes) with area.width codes from column area.left on.
  using RowTaker = std::function<void(int row, const uint8_t* codes)>;
  void Run(const CellRect& area, const RowTaker& take);

 private:
  void CopyLayer(int layer, const CellRect& area);
  uint8_t CodeAt(size_t position, int column, int row, uint8_t code) const;

  const MatrixCells& cells_;
  const RuleSet& rules_;
  const RulePass& pass_;
  int width_;
  int height_;
  int layer_count_;
  std::vector<bool> usable_;  // per rule: it reads no layer past the matrix's
  std::array<std::vector<uint8_t>, kMaxLayers + 1> copies_;
  std::array<const uint8_t*, kMaxLayers + 1> bases_{};
  std::vector<uint8_t> wanted_;
};

}  // namespace kletko
