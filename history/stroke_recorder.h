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
  // How many strokes have begun, so a follower of Changes() can tell a new stroke.
  size_t BegunCount() const { return begun_; }
  // The changes of the stroke so far, in the order they were made.
  const CellChangeLog& Changes() const { return log_; }
  // Adds changes made along with the stroke (cells that rules re-formed), so that its step
  // takes them back with it.
  void Append(const CellChangeLog& changes) {
    log_.insert(log_.end(), changes.begin(), changes.end());
  }
  // Ends the stroke: its step, or null when no cell ended with another value than it had.
  std::unique_ptr<HistoryStep> Finish();

 private:
  CellEditing& editing_;
  CellChangeLog log_;
  bool recording_ = false;
  size_t begun_ = 0;
};

// Reduces a log to one change per cell (the first value before, the last after) and drops
// cells that ended as they began. A log whose changes all wrote the same value is already so.
void CompactCellChanges(CellChangeLog& log);

// The step of a log of cell changes; the log is kept as it is.
std::unique_ptr<HistoryStep> MakeStrokeStep(CellChangeLog log);

}  // namespace kletko
