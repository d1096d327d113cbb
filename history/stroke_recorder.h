#pragma once

#include <memory>

#include "cell_change_log.h"
#include "cell_editing.h"
#include "history_step.h"

namespace kletko {

// Records the cells that one paint stroke changes, from the press on the field to the release,
// and makes them one history step.
class StrokeRecorder {
 public:
  explicit StrokeRecorder(CellEditing& editing) : editing_(editing) {}
  ~StrokeRecorder() { editing_.SetChangeLog(nullptr); }

  void Begin();
  bool Recording() const { return recording_; }
  // Ends the stroke: its step, or null when no cell ended with another value than it had.
  std::unique_ptr<HistoryStep> Finish();

 private:
  CellEditing& editing_;
  CellChangeLog log_;
  bool recording_ = false;
};

// Reduces a log to one change per cell (the first value before, the last after) and drops
// cells that ended as they began. A log whose changes all wrote the same value is already so.
void CompactCellChanges(CellChangeLog& log);

// The step of a log of cell changes; the log is kept as it is.
std::unique_ptr<HistoryStep> MakeStrokeStep(CellChangeLog log);

}  // namespace kletko
