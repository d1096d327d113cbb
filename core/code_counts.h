#pragma once

#include <QtGlobal>
#include <array>
#include <cstdint>
#include <memory>

#include "capacity.h"
#include "cell_rect.h"
#include "document.h"

namespace kletko {

// How many cells hold each code, indexed by code.
using CodeTally = std::array<uint32_t, kCodeCount>;

// Counts from nothing: the cells inside the dimensions of one layer, or of every layer when
// `layer` is 0. A layer outside the layer count holds no cells.
CodeTally CountCodes(const Document& document, int layer);

// The codes of the level, layer by layer, inside the dimensions, kept up to date with a document.
// It follows the document's changed-area log: each changed area is compared with its copy of the
// cells as last counted, so a change costs in proportion to its area. New dimensions, a new
// layer count or a log that cannot list what changed (New, a reader that fell behind) count
// everything anew.
class CodeCounts {
 public:
  CodeCounts();

  // Brings the counts up to date; returns whether it looked at anything (the document changed
  // since the last call).
  bool Follow(const Document& document);

  // The counts of one layer, 1 to kMaxLayers; all 0 beyond the layer count.
  const CodeTally& OfLayer(int layer) const;
  CodeTally OfAllLayers() const;
  // How many times everything was counted anew, for tests that a change was followed cheaply.
  int FullRecounts() const { return full_recounts_; }

 private:
  void RecountAll(const Document& document);
  void RecountArea(const Document& document, int layer, const CellRect& cells);

  std::array<CodeTally, kMaxLayers> counts_{};
  // The cells as last counted, laid out as in MatrixCells; only those inside the dimensions are
  // kept current.
  std::unique_ptr<uint8_t[]> seen_cells_;
  int width_ = -1;
  int height_ = -1;
  int layers_ = -1;
  quint64 change_count_ = ~quint64{0};
  uint64_t areas_seen_ = 0;
  int full_recounts_ = 0;
};

}  // namespace kletko
