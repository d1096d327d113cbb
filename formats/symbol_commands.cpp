/*
 * User commands for symbol files: saving one, loading all of it or only its shapes, and clearing
 * every symbol shape. Each command returns false when the user cancels the dialog or the read
 * fails. A load shows progress while it applies the file, repaints the tools, marks the document
 * modified and refreshes the caption.
 */
#include "symbol_commands.h"

#include "file_blocks.h"

#include "command_support.h"
#include "file_commands.h"
#include "symbol_file.h"
#include "texts.h"

namespace kletko {

bool SaveSymbolFileCommand(Document& document, UserDialogs& ui) {
  const QString path = ChooseTargetToSave(ui, texts::kSymbolFilter);
  if (path.isEmpty())
    return false;
  // The write's result, not the dialog, decides what this command returns.
  return FinishWrite(ui, WriteSymbolFile(path, document, ProgressTo(ui),
                                         ShowProgressWhenOpened(ui, texts::kSavingFile, 255)));
}

bool LoadSymbolFileCommand(Document& document, UserDialogs& ui) {
  const QString path =
      ui.ChooseFileToOpen(Text(texts::kOpenDialogTitle), Text(texts::kSymbolFilter));
  if (path.isEmpty())
    return false;
  return LoadSymbolFile(document, ui, path);
}

bool LoadSymbolFile(Document& document, UserDialogs& ui, const QString& path) {
  const SymbolFileRead read = ReadSymbolFile(path);
  // A reported failure ends the load before the document is touched.
  if (ReportReadFailure(ui, read.error))
    return false;
  ShowProgress(ui, texts::kLoadingFile, 255);
  ApplySymbolFile(document, read.content, ProgressTo(ui));
  ui.HideProgress();
  ui.PaintTools();
  document.SetModified(true);
  ui.UpdateCaption();
  return true;
}

bool LoadShapesOnlyCommand(Document& document, UserDialogs& ui) {
  const QString path =
      ui.ChooseFileToOpen(Text(texts::kOpenDialogTitle), Text(texts::kSymbolFilter));
  if (path.isEmpty())
    return false;
  const SymbolFileRead read = ReadSymbolFile(path);
  if (ReportReadFailure(ui, read.error))
    return false;
  ShowProgress(ui, texts::kLoadingFile, 255);
  // Only the file's shapes are applied; its other content is read but not used.
  ApplyShapeBlock(document, read.content.shapes, ProgressTo(ui), 0);
  ui.HideProgress();
  ui.PaintTools();
  document.SetModified(true);
  ui.UpdateCaption();
  return true;
}

bool ClearAllSymbolsCommand(Document& document, UserDialogs& ui) {
  const bool confirmed = ui.Ask(Text(texts::kClearAllSymbols), Buttons::YesNo) == Answer::Yes;
  // The document is marked modified only when clearing reports a change.
  if (confirmed && document.ClearSymbolShapes()) {
    document.SetModified(true);
    ui.UpdateCaption();
  }
  ui.PaintTools();
  // Returns whether the user confirmed, even when nothing was cleared.
  return confirmed;
}

}  // namespace kletko
