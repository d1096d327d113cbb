#pragma once

#include <QObject>
#include <QUndoStack>
#include <cstddef>
#include <memory>

#include "history_step.h"

namespace kletko {

class Document;

// The undo history of one document: a QUndoStack of recorded steps with a byte budget. When
// the steps hold more than the budget, the oldest are dropped until three quarters of it
// remain. The stack's clean index is the saved point; every point from which only steps that
// leave the saved content alone lead there counts as saved too, so the caller can make the
// modified flag follow it.
class History : public QObject {
  Q_OBJECT

 public:
  static constexpr size_t kDefaultByteBudget = size_t{64} * 1024 * 1024;
  // What a step costs besides its own data: the command around it and Qt's private part.
  static constexpr size_t kStepOverhead = 256;

  explicit History(Document& document, size_t byte_budget = kDefaultByteBudget);
  ~History() override;

  // Records a change that has already been made. A null step records nothing.
  void Push(std::unique_ptr<HistoryStep> step);
  void Undo();
  void Redo();
  bool CanUndo() const { return stack_->canUndo(); }
  bool CanRedo() const { return stack_->canRedo(); }
  int Count() const { return stack_->count(); }
  int Index() const { return stack_->index(); }

  // A fresh, empty history whose only point is the saved state.
  void Clear();
  // The current point is the saved state.
  void MarkSaved();
  // No point of the history is the saved state any more (the document was marked changed
  // outside it).
  void ForgetSaved();
  bool IsAtSaved() const { return at_saved_; }

  size_t Bytes() const { return bytes_; }
  size_t ByteBudget() const { return byte_budget_; }

 signals:
  // An undo or redo changed the document.
  void Applied(bool symbols_touched);
  // The history reached or left the saved state.
  void SavedStateChanged(bool at_saved);

 private:
  class StepCommand;
  friend class StepCommand;

  void TrimToBudget();
  void ReplaceWithNewest();
  bool ComputeAtSaved() const;
  void UpdateSavedState();

  Document& document_;
  size_t byte_budget_;
  size_t bytes_ = 0;
  bool at_saved_ = true;
  // Declared last, so its commands go while the byte count still exists.
  std::unique_ptr<QUndoStack> stack_;
};

}  // namespace kletko
