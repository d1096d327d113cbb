#include "file_commands.h"

#include <QFileInfo>

#include "matrix_file.h"
#include "new_command.h"
#include "texts.h"

namespace kletko {

namespace {

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

}  // namespace

void ReportUnknownFormat(UserDialogs& ui) {
  ui.ShowError(Text(texts::kUnknownFormat));
}

bool ConfirmReplace(UserDialogs& ui, const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || info.size() <= 0)
    return true;
  return ui.Ask(Text(texts::kReplaceFile), Buttons::YesNo) == Answer::Yes;
}

bool SaveMatrixFile(Document& document, UserDialogs& ui, const QString& path) {
  ui.ShowProgress();
  ui.SetProgressCaption(Text(texts::kSavingFile));
  ui.SetProgressMaximum(MatrixProgressMaximum(HeaderOf(document.Geometry())));
  if (!WriteMatrixFile(path, document, [&ui](int value) { ui.SetProgressValue(value); })) {
    ui.ShowError(Text(texts::kSaveError));
    ui.HideProgress();
    return false;
  }
  ui.HideProgress();
  document.SetFilePath(path);
  document.SetModified(false);
  ui.UpdateCaption();
  return true;
}

bool SaveAsCommand(Document& document, UserDialogs& ui) {
  const QString path =
      ui.ChooseFileToSave(Text(texts::kSaveDialogTitle), Text(texts::kMatrixFilter));
  if (path.isEmpty() || !ConfirmReplace(ui, path))
    return false;
  return SaveMatrixFile(document, ui, path);
}

bool SaveCommand(Document& document, UserDialogs& ui) {
  if (document.IsUntitled())
    return SaveAsCommand(document, ui);
  return SaveMatrixFile(document, ui, document.FilePath());
}

bool OpenCommand(Document& document, UserDialogs& ui) {
  const SaveAction save = [&] { return SaveCommand(document, ui); };
  if (!ConfirmDiscard(document, ui, QString(), save))
    return false;
  const QString path =
      ui.ChooseFileToOpen(Text(texts::kOpenDialogTitle), Text(texts::kMatrixFilter));
  if (path.isEmpty())
    return false;

  const MatrixFileRead read = ReadMatrixFile(path);
  if (read.error == ReadError::UnknownFormat) {
    ReportUnknownFormat(ui);
    return false;
  }
  if (read.error != ReadError::None) {
    ui.ShowError(Text(texts::kOpenError));
    ui.HideProgress();
    return false;
  }
  ui.ShowProgress();
  ui.SetProgressCaption(Text(texts::kLoadingFile));
  ui.SetProgressMaximum(MatrixProgressMaximum(read.content.dimensions));
  ApplyMatrixFile(document, read.content, [&ui](int value) { ui.SetProgressValue(value); });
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
