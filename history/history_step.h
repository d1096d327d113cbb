#pragma once

#include <cstddef>

namespace kletko {

class Document;

// One change to the document that can be taken back and brought again. A step is recorded
// after its change was made, so it holds the values before and after.
class HistoryStep {
 public:
  virtual ~HistoryStep() = default;

  virtual void Undo(Document& document) const = 0;
  virtual void Redo(Document& document) const = 0;
  // The memory the step holds, for the history's byte budget.
  virtual size_t Bytes() const = 0;
  // Whether the step changes shapes or labels, so the palette and the preview must be redrawn.
  virtual bool TouchesSymbols() const = 0;
  // Whether the step changes what a save writes or marks as work to save; a step that only
  // moves or resizes the view leaves the document as saved.
  virtual bool ChangesSavedContent() const { return true; }
};

}  // namespace kletko
