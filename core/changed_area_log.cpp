#include "changed_area_log.h"

namespace kletko {

void ChangedAreaLog::Add(int layer, const CellRect& cells) {
  if (cells.IsEmpty())
    return;
  areas_.push_back({layer, cells});
  if (areas_.size() > kCapacity) {
    areas_.pop_front();
    ++first_;
  }
}

void ChangedAreaLog::AddEverything() {
  // The areas before it no longer matter to anyone: whoever has not seen them redraws all.
  first_ = End() + 1;
  areas_.clear();
  everything_end_ = first_;
}

bool ChangedAreaLog::Since(uint64_t seen,
                           const std::function<void(const ChangedArea&)>& visit) const {
  if (seen < everything_end_ || seen < first_)
    return seen >= End();
  for (uint64_t number = seen; number < End(); ++number)
    visit(areas_[number - first_]);
  return true;
}

}  // namespace kletko
