/*
 * Keeps changed areas in a ring made at the first Add, numbered by a running count, so a reader
 * can tell whether every area it missed is still kept.
 */
#include "changed_area_log.h"

namespace kletko {

void ChangedAreaLog::Add(int layer, const CellRect& cells) {
  if (cells.IsEmpty())
    return;
  if (ring_.empty())
    ring_.resize(kCapacity);
  // After kCapacity adds, each new area overwrites the oldest slot.
  ring_[end_ % kCapacity] = {layer, cells};
  ++end_;
}

void ChangedAreaLog::AddEverything() {
  // Whoever has not seen everything before this redraws all.
  ++end_;
  everything_end_ = end_;
}

bool ChangedAreaLog::Since(uint64_t seen,
                           const std::function<void(const ChangedArea&)>& visit) const {
  if (seen >= end_)
    return true;
  // With end_ 5000 and seen 900, 4100 areas exceed the 4096 kept.
  if (seen < everything_end_ || end_ - seen > kCapacity)
    return false;
  for (uint64_t number = seen; number < end_; ++number)
    visit(ring_[number % kCapacity]);
  return true;
}

}  // namespace kletko
