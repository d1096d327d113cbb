#include "history.h"

#include <QSignalBlocker>
#include <QUndoCommand>
#include <algorithm>
#include <vector>

namespace kletko {

// Wraps a step for the stack. The change is made before the step is pushed, so the stack's
// first redo (which push runs) does nothing; the step's size is counted while the command
// exists.
class History::StepCommand : public QUndoCommand {
 public:
  StepCommand(History& history, std::unique_ptr<HistoryStep> step)
      : history_(history), step_(std::move(step)), bytes_(step_->Bytes() + kStepOverhead) {
    history_.bytes_ += bytes_;
  }
  ~StepCommand() override { history_.bytes_ -= bytes_; }

  void undo() override {
    step_->Undo(history_.document_);
    emit history_.Applied(step_->TouchesSymbols());
  }
  void redo() override {
    if (applied_) {
      applied_ = false;
      return;
    }
    step_->Redo(history_.document_);
    emit history_.Applied(step_->TouchesSymbols());
  }

  size_t Bytes() const { return bytes_; }
  const HistoryStep& Step() const { return *step_; }
  std::unique_ptr<HistoryStep> TakeStep() { return std::move(step_); }

 private:
  History& history_;
  std::unique_ptr<HistoryStep> step_;
  size_t bytes_;
  bool applied_ = true;
};

History::History(Document& document, size_t byte_budget)
    : document_(document), byte_budget_(byte_budget), stack_(std::make_unique<QUndoStack>()) {
  connect(stack_.get(), &QUndoStack::cleanChanged, this, &History::UpdateSavedState);
  connect(stack_.get(), &QUndoStack::indexChanged, this, &History::UpdateSavedState);
}

History::~History() {
  stack_->disconnect(this);
}

void History::Push(std::unique_ptr<HistoryStep> step) {
  if (step == nullptr)
    return;
  stack_->push(new StepCommand(*this, std::move(step)));
  if (bytes_ > byte_budget_)
    TrimToBudget();
}

void History::Undo() {
  stack_->undo();
}

void History::Redo() {
  stack_->redo();
}

bool History::ComputeAtSaved() const {
  const int saved = stack_->cleanIndex();
  if (saved < 0)
    return false;
  const int index = stack_->index();
  for (int i = std::min(saved, index); i < std::max(saved, index); ++i) {
    if (static_cast<const StepCommand*>(stack_->command(i))->Step().ChangesSavedContent())
      return false;
  }
  return true;
}

void History::UpdateSavedState() {
  const bool at_saved = ComputeAtSaved();
  if (at_saved == at_saved_)
    return;
  at_saved_ = at_saved;
  emit SavedStateChanged(at_saved);
}

void History::Clear() {
  stack_->clear();
}

void History::MarkSaved() {
  stack_->setClean();
}

void History::ForgetSaved() {
  stack_->resetClean();
}

// QUndoStack can drop its oldest commands only by a count limit set while it is empty, so the
// steps to keep are taken out of their commands and pushed again onto the cleared stack. A
// trim follows a push, so the newest step is the current point and nothing waits for a redo.
void History::TrimToBudget() {
  ReplaceWithNewest();
  UpdateSavedState();
}

void History::ReplaceWithNewest() {
  const QSignalBlocker blocker(stack_.get());
  const int count = stack_->count();
  const int clean_index = stack_->cleanIndex();
  int first_kept = 0;
  size_t kept_bytes = bytes_;
  const size_t target = byte_budget_ / 4 * 3;
  while (first_kept < count - 1 && kept_bytes > target) {
    kept_bytes -= static_cast<const StepCommand*>(stack_->command(first_kept))->Bytes();
    ++first_kept;
  }
  std::vector<std::unique_ptr<HistoryStep>> kept;
  for (int i = first_kept; i < count; ++i) {
    // The stack hands out its commands as const; they are ours and about to be deleted.
    auto* command = const_cast<StepCommand*>(static_cast<const StepCommand*>(stack_->command(i)));
    kept.push_back(command->TakeStep());
  }
  stack_->clear();
  for (size_t i = 0; i < kept.size(); ++i) {
    if (clean_index == first_kept + static_cast<int>(i))
      stack_->setClean();
    stack_->push(new StepCommand(*this, std::move(kept[i])));
  }
  if (clean_index == count)
    stack_->setClean();
  else if (clean_index < first_kept)
    stack_->resetClean();
}

}  // namespace kletko
