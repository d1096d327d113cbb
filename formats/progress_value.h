#pragma once

#include <functional>

namespace kletko {

// Called with each progress value, once per row of cells and once per code.
using ProgressValue = std::function<void(int value)>;

inline void ReportProgress(const ProgressValue& progress, int value) {
  if (progress)
    progress(value);
}

// Called once a file to be written has been created, before its first byte: the moment a save
// shows its progress window, so a target that cannot be created shows none.
using TargetOpened = std::function<void()>;

}  // namespace kletko
