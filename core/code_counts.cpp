/*
 * Keeps, layer by layer, how many cells hold each code. CountCodes tallies from scratch.
 * CodeCounts keeps a copy of the cells as last counted; on each Follow it walks the document's
 * changed-area log, compares each area with that copy and moves counts between codes. RecountAll
 * rebuilds both the copy and the counts when the dimensions change or the log cannot list its
 * areas.
 */
#include "code_counts.h"

#include <algorithm>
#include <cstring>

namespace kletko {

namespace {

// Below this many cells an area is compared cell by cell; above, its old and new codes are
// tallied whole, which costs the same whatever the codes are.
constexpr long long kCellByCellArea = 256;

// Four tallies side by side, so that a run of equal codes does not make each increment wait for
// the one before it.
struct PartTallies {
  uint32_t parts[4][kCodeCount] = {};

  void Add(const uint8_t* codes, int count) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
      ++parts[0][codes[i]];
      ++parts[1][codes[i + 1]];
      ++parts[2][codes[i + 2]];
      ++parts[3][codes[i + 3]];
    }
    for (; i < count; ++i)
      ++parts[0][codes[i]];
  }

  uint32_t Sum(int code) const {
    return parts[0][code] + parts[1][code] + parts[2][code] + parts[3][code];
  }
};

}  // namespace

CodeTally CountCodes(const Document& document, int layer) {
  const MatrixGeometry& geometry = document.Geometry();
  CodeTally tally{};
  // Layer 0 spans every layer. A layer above the layer count leaves last below first, so the tally
  // stays 0.
  const int first = layer == 0 ? 1 : layer;
  const int last = layer == 0 ? geometry.LayerCount() : std::min(layer, geometry.LayerCount());
  for (int l = first; l <= last; ++l) {
    for (int row = 1; row <= geometry.Height(); ++row) {
      for (int column = 1; column <= geometry.Width(); ++column)
        ++tally[document.Cells().At(column, row, l)];
    }
  }
  return tally;
}

CodeCounts::CodeCounts() = default;

const CodeTally& CodeCounts::OfLayer(int layer) const {
  static const CodeTally kNone{};
  if (layer < 1 || layer > kMaxLayers)
    return kNone;
  return counts_[layer - 1];
}

CodeTally CodeCounts::OfAllLayers() const {
  CodeTally all{};
  for (const CodeTally& layer : counts_) {
    for (int code = 0; code < kCodeCount; ++code)
      all[code] += layer[code];
  }
  return all;
}

bool CodeCounts::Follow(const Document& document) {
  if (document.ChangeCount() == change_count_)
    return false;
  change_count_ = document.ChangeCount();
  const MatrixGeometry& geometry = document.Geometry();
  const ChangedAreaLog& log = document.ChangedAreas();
  const bool new_dimensions = geometry.Width() != width_ || geometry.Height() != height_ ||
                              geometry.LayerCount() != layers_;
  // The || skips the log when the dimensions are new: areas logged against the old sizes are
  // dropped and everything is counted again. The dimensions held start at -1 so that the first
  // call takes this path and fills the copy before RecountArea reads it.
  if (new_dimensions || !log.Since(areas_seen_, [&](const ChangedArea& area) {
        RecountArea(document, area.layer, area.cells);
      }))
    RecountAll(document);
  // Moves past every listed area, also after a whole recount.
  areas_seen_ = log.End();
  return true;
}

void CodeCounts::RecountAll(const Document& document) {
  const MatrixGeometry& geometry = document.Geometry();
  width_ = geometry.Width();
  height_ = geometry.Height();
  layers_ = geometry.LayerCount();
  if (!seen_cells_)
    seen_cells_ = std::make_unique<uint8_t[]>(MatrixCells::kSize);
  // Clearing every layer first leaves layers past the new count at 0.
  counts_ = {};
  for (int layer = 1; layer <= layers_; ++layer) {
    PartTallies tallies;
    for (int row = 1; row <= height_; ++row) {
      // The copy shares the index layout of MatrixCells, so RecountArea finds a cell's last
      // counted code at the same index.
      uint8_t* seen = seen_cells_.get() + MatrixCells::Index(1, row, layer);
      std::memcpy(seen, document.Cells().Row(row, layer), static_cast<size_t>(width_));
      tallies.Add(seen, width_);
    }
    for (int code = 0; code < kCodeCount; ++code)
      counts_[layer - 1][code] = tallies.Sum(code);
  }
  ++full_recounts_;
}

void CodeCounts::RecountArea(const Document& document, int layer, const CellRect& cells) {
  // Cells outside the dimensions are neither counted nor kept in the copy.
  const CellRect inside = cells.Intersected({1, 1, width_, height_});
  if (inside.IsEmpty() || layer < 1 || layer > layers_)
    return;
  CodeTally& counts = counts_[layer - 1];
  const size_t width = static_cast<size_t>(inside.width);
  // A 16 by 16 area (256 cells) goes cell by cell; a 17 by 16 area takes the row path below.
  if (inside.Area() <= kCellByCellArea) {
    for (int row = inside.top; row <= inside.Bottom(); ++row) {
      uint8_t* seen = seen_cells_.get() + MatrixCells::Index(inside.left, row, layer);
      const uint8_t* now = document.Cells().Row(row, layer) + (inside.left - 1);
      for (size_t i = 0; i < width; ++i) {
        if (seen[i] != now[i]) {
          --counts[seen[i]];
          ++counts[now[i]];
          seen[i] = now[i];
        }
      }
    }
    return;
  }
  PartTallies before;
  PartTallies after;
  for (int row = inside.top; row <= inside.Bottom(); ++row) {
    uint8_t* seen = seen_cells_.get() + MatrixCells::Index(inside.left, row, layer);
    const uint8_t* now = document.Cells().Row(row, layer) + (inside.left - 1);
    // An unchanged row is skipped. A changed row is tallied whole, its old codes into before and
    // its new ones into after.
    if (std::memcmp(seen, now, width) == 0)
      continue;
    before.Add(seen, inside.width);
    after.Add(now, inside.width);
    std::memcpy(seen, now, width);
  }
  // Counts wrap around while a code's old cells are taken off; the sum comes out whole.
  for (int code = 0; code < kCodeCount; ++code)
    counts[code] += after.Sum(code) - before.Sum(code);
}

}  // namespace kletko
