#include "stroke_recorder.h"

#include <algorithm>

#include "document.h"

namespace kletko {

namespace {

// Room for an ordinary stroke, so painting seldom waits for the log to grow.
constexpr size_t kReservedChanges = 4096;

class StrokeStep : public HistoryStep {
 public:
  explicit StrokeStep(CellChangeLog changes) : changes_(std::move(changes)) {}

  void Undo(Document& document) const override { document.RevertCellChanges(changes_); }
  void Redo(Document& document) const override { document.ReapplyCellChanges(changes_); }
  size_t Bytes() const override { return sizeof(*this) + changes_.capacity() * sizeof(CellChange); }
  bool TouchesSymbols() const override { return false; }

 private:
  CellChangeLog changes_;
};

}  // namespace

void StrokeRecorder::Begin() {
  log_.clear();
  log_.reserve(kReservedChanges);
  editing_.SetChangeLog(&log_);
  recording_ = true;
  ++begun_;
}

std::unique_ptr<HistoryStep> StrokeRecorder::Finish() {
  editing_.SetChangeLog(nullptr);
  recording_ = false;
  CompactCellChanges(log_);
  if (log_.empty())
    return nullptr;
  // The step keeps an exact copy; the reserved log stays for the next stroke.
  auto step = MakeStrokeStep(CellChangeLog(log_.begin(), log_.end()));
  log_.clear();
  return step;
}

void CompactCellChanges(CellChangeLog& log) {
  // A cell is logged only when it takes a new value, so while every change wrote the same
  // value no cell can appear twice, nor end as it began.
  const bool one_value = std::all_of(log.begin(), log.end(), [&](const CellChange& change) {
    return change.after == log.front().after;
  });
  if (one_value)
    return;
  std::stable_sort(log.begin(), log.end(),
                   [](const CellChange& a, const CellChange& b) { return a.index < b.index; });
  size_t kept = 0;
  for (size_t i = 0; i < log.size();) {
    CellChange merged = log[i];
    size_t next = i + 1;
    for (; next < log.size() && log[next].index == merged.index; ++next)
      merged.after = log[next].after;
    if (merged.before != merged.after)
      log[kept++] = merged;
    i = next;
  }
  log.resize(kept);
}

std::unique_ptr<HistoryStep> MakeStrokeStep(CellChangeLog log) {
  return std::make_unique<StrokeStep>(std::move(log));
}

}  // namespace kletko
