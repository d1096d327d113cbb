#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "cell_rect.h"

namespace kletko {

// A rectangle of cells of one layer that a write touched.
struct ChangedArea {
  int layer = 1;
  CellRect cells;

  bool operator==(const ChangedArea&) const = default;
};

// Where cells changed, for views that redraw only what changed. Every write adds the area it
// touched, numbered in order; a reader keeps the number after the last area it has seen and
// asks for what came since. The log keeps the newest kCapacity areas: a reader that fell
// further behind, or a write too scattered to list, is told to redraw everything.
class ChangedAreaLog {
 public:
  static constexpr size_t kCapacity = 4096;

  void Add(int layer, const CellRect& cells);
  // A change that no list of areas describes (every cell, or too many scattered ones).
  void AddEverything();

  // The number after the newest area: what a reader keeps once it has seen everything.
  uint64_t End() const { return end_; }
  // Calls `visit` for each area added since `seen`, oldest first. Returns false, visiting
  // nothing, when some of them are no longer kept or one of them is "everything".
  bool Since(uint64_t seen, const std::function<void(const ChangedArea&)>& visit) const;

 private:
  // The newest areas, area number n at n % kCapacity; made at the first Add.
  std::vector<ChangedArea> ring_;
  uint64_t end_ = 0;
  uint64_t everything_end_ = 0;  // End() just after the newest AddEverything
};

}  // namespace kletko
