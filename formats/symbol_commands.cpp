#include "symbol_commands.h"

#include "file_commands.h"
#include "symbol_file.h"
#include "texts.h"

namespace kletko {

namespace {

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

}  // namespace

bool SaveSymbolFileCommand(Document& document, UserDialogs& ui) {
  const QString path =
      ui.ChooseFileToSave(Text(texts::kSaveDialogTitle), Text(texts::kSymbolFilter));
  if (path.isEmpty() || !ConfirmReplace(ui, path))
    return false;
  ui.ShowProgress();
  ui.SetProgressCaption(Text(texts::kSavingFile));
  ui.SetProgressMaximum(255);
  const bool written =
      WriteSymbolFile(path, document, [&ui](int value) { ui.SetProgressValue(value); });
  if (!written)
    ui.ShowError(Text(texts::kSaveError));
  ui.HideProgress();
  return written;
}

bool LoadSymbolFileCommand(Document& document, UserDialogs& ui) {
  const QString path =
      ui.ChooseFileToOpen(Text(texts::kOpenDialogTitle), Text(texts::kSymbolFilter));
  if (path.isEmpty())
    return false;
  const SymbolFileRead read = ReadSymbolFile(path);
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
  ui.SetProgressMaximum(255);
  ApplySymbolFile(document, read.content, [&ui](int value) { ui.SetProgressValue(value); });
  ui.HideProgress();
  ui.PaintTools();
  document.SetModified(true);
  ui.UpdateCaption();
  return true;
}

bool ClearAllSymbolsCommand(Document& document, UserDialogs& ui) {
  const bool confirmed = ui.Ask(Text(texts::kClearAllSymbols), Buttons::YesNo) == Answer::Yes;
  if (confirmed && document.ClearSymbolShapes()) {
    document.SetModified(true);
    ui.UpdateCaption();
  }
  ui.PaintTools();
  return confirmed;
}

}  // namespace kletko
