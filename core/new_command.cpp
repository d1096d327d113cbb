/*
 * ConfirmDiscard gates on the modified flag and the user's answer. RunNewCommand then resets the
 * flag and path, and ClearDocument clears the cells and shapes behind the progress window.
 */
#include "new_command.h"

#include "texts.h"

namespace kletko {

bool ConfirmDiscard(Document& document, UserDialogs& ui, const QString& title,
                    const SaveAction& save) {
  if (!document.Modified())
    return true;
  switch (ui.Ask(QString::fromUtf8(texts::kSaveChanges), Buttons::YesNoCancel, title)) {
    case Answer::Cancel:
      return false;
    case Answer::Yes:
      return save();
    case Answer::No:
      return true;
  }
  // Reached only for an answer outside the enum, which is treated like Cancel.
  return false;
}

bool RunNewCommand(Document& document, UserDialogs& ui, const SaveAction& save) {
  if (!ConfirmDiscard(document, ui, QString::fromUtf8(texts::kNewTitle), save))
    return false;
  document.SetModified(false);
  document.SetFilePath(QString::fromUtf8(texts::kUntitledPath));
  ClearDocument(document, ui);
  return true;
}

void ClearDocument(Document& document, UserDialogs& ui) {
  ui.UpdateCaption();
  ui.SelectTool();  // before the shapes are cleared, on purpose: the preview lags until a press
  ui.ShowProgress();
  ui.SetProgressCaption(QString::fromUtf8(texts::kPreparingField));
  ui.SetProgressMaximum(document.Geometry().Width());
  // Progress counts columns, so its maximum is the width set just before.
  document.ClearCells([&ui](int column) { ui.SetProgressValue(column); });
  document.ClearSymbolShapes();
  ui.HideProgress();
  ui.PaintTools();
}

}  // namespace kletko
