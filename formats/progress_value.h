#pragma once

#include <functional>

namespace kletko {

// Called with each progress value, once per row of cells and once per code.
using ProgressValue = std::function<void(int value)>;

inline void ReportProgress(const ProgressValue& progress, int value) {
  if (progress)
    progress(value);
}

}  // namespace kletko
