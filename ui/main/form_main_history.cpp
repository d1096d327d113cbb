// The main window's part in the undo history: strokes on the field, steps of the commands that
// change the symbols or the geometry as a whole, and the modified flag that follows the saved
// state.
#include "document_snapshot.h"
#include "form_main.h"

namespace kletko {

void FormMain::ConnectHistory() {
  connect(&history_, &History::SavedStateChanged, this, [this](bool at_saved) {
    document_.SetModified(!at_saved);
    UpdateCaption();
  });
  connect(&history_, &History::Applied, this, &FormMain::AfterUndoOrRedo);
}

void FormMain::FinishStroke() {
  if (stroke_.Recording())
    history_.Push(stroke_.Finish());
}

void FormMain::ResumeStroke() {
  if (editing_.DrawingOnField() && !stroke_.Recording())
    stroke_.Begin();
}

void FormMain::RecordSnapshotOf(const std::function<void()>& command) {
  const auto before = DocumentSnapshot::Of(document_);
  command();
  history_.Push(MakeSnapshotStep(*before, *DocumentSnapshot::Of(document_)));
}

// Only a save clears the flag while a step stays recorded; New and Open clear the history.
void FormMain::SyncSavedState() {
  if (!document_.Modified())
    history_.MarkSaved();
  else if (history_.IsAtSaved())
    history_.ForgetSaved();
}

// The field follows at the next tick, the scroll bars and the read-out through the geometry.
void FormMain::AfterUndoOrRedo(bool symbols_touched) {
  if (symbols_touched) {
    PaintTools();
    SelectTool();
  }
  UpdateCaption();
}

}  // namespace kletko
