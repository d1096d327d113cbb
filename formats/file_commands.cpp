/*
 * Carries out the File menu's save, open and new actions, linking the user dialogs to the matrix
 * file reader and writer. A save goes through ChooseTargetToSave when it needs a name, then
 * SaveMatrixFile. SaveMatrixFile changes the path, the modified flag and the caption only after
 * FinishWrite accepts the write. Opening reads and checks the whole file before ApplyMatrixFile
 * touches the document.
 */
#include "file_commands.h"

#include <QFileInfo>

#include "command_support.h"
#include "matrix_file.h"
#include "new_command.h"
#include "texts.h"

namespace kletko {

void ReportUnknownFormat(UserDialogs& ui) {
  ReportReadFailure(ui, ReadError::UnknownFormat);
}

bool ConfirmReplace(UserDialogs& ui, const QString& path) {
  const QFileInfo info(path);
  // A missing or empty file is replaced without asking.
  if (!info.exists() || info.size() <= 0)
    return true;
  return ui.Ask(Text(texts::kReplaceFile), Buttons::YesNo) == Answer::Yes;
}

QString ChooseTargetToSave(UserDialogs& ui, const char* filter) {
  const QString path = ui.ChooseFileToSave(Text(texts::kSaveDialogTitle), Text(filter));
  // A cancelled dialog and a refused replacement both give an empty path, which callers treat as
  // not completed.
  if (path.isEmpty() || !ConfirmReplace(ui, path))
    return {};
  return path;
}

bool SaveMatrixFile(Document& document, UserDialogs& ui, const QString& path) {
  const int maximum = MatrixProgressMaximum(HeaderOf(document.Geometry()));
  if (!FinishWrite(ui, WriteMatrixFile(path, document, ProgressTo(ui),
                                       ShowProgressWhenOpened(ui, texts::kSavingFile, maximum))))
    return false;
  // Reached only when the write succeeded, so a failed save keeps the old path and the modified
  // flag.
  document.SetFilePath(path);
  document.SetModified(false);
  ui.UpdateCaption();
  return true;
}

bool SaveAsCommand(Document& document, UserDialogs& ui) {
  const QString path = ChooseTargetToSave(ui, texts::kMatrixFilter);
  if (path.isEmpty())
    return false;
  return SaveMatrixFile(document, ui, path);
}

bool SaveCommand(Document& document, UserDialogs& ui) {
  // An untitled document has no path to write to, so Save turns into Save As.
  if (document.IsUntitled())
    return SaveAsCommand(document, ui);
  return SaveMatrixFile(document, ui, document.FilePath());
}

bool OpenCommand(Document& document, UserDialogs& ui) {
  const SaveAction save = [&] { return SaveCommand(document, ui); };
  // When the question about unsaved changes ends in refusal, or in a save that fails, Open stops
  // before the file dialog.
  if (!ConfirmDiscard(document, ui, QString(), save))
    return false;
  const QString path =
      ui.ChooseFileToOpen(Text(texts::kOpenDialogTitle), Text(texts::kMatrixFilter));
  if (path.isEmpty())
    return false;
  return OpenMatrixFile(document, ui, path);
}

bool OpenMatrixFile(Document& document, UserDialogs& ui, const QString& path) {
  const MatrixFileRead read = ReadMatrixFile(path);
  // A true result means the read failed and was reported; the document has not been changed at
  // this point.
  if (ReportReadFailure(ui, read.error))
    return false;
  // The progress window opens only for a file that passed every check, so a rejected file never
  // shows it.
  ShowProgress(ui, texts::kLoadingFile, MatrixProgressMaximum(read.content.dimensions));
  ApplyMatrixFile(document, read.content, ProgressTo(ui));
  ui.HideProgress();
  ui.PaintTools();
  document.SetFilePath(path);
  document.SetModified(false);
  ui.UpdateCaption();
  return true;
}

bool NewCommand(Document& document, UserDialogs& ui) {
  return RunNewCommand(document, ui, [&] { return SaveCommand(document, ui); });
}

}  // namespace kletko
