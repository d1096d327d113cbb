#include "export_command.h"

#include "binary_export.h"
#include "file_commands.h"
#include "texts.h"

namespace kletko {

bool ExportBinaryCommand(const Document& document, UserDialogs& ui) {
  const QString path = ui.ChooseFileToSave(QString::fromUtf8(texts::kSaveDialogTitle),
                                           QString::fromUtf8(texts::kBinaryFilter));
  if (path.isEmpty() || !ConfirmReplace(ui, path))
    return false;
  const MatrixGeometry& geometry = document.Geometry();
  ui.ShowProgress();
  ui.SetProgressCaption(QString::fromUtf8(texts::kSavingFile));
  ui.SetProgressMaximum(geometry.LayerCount() * geometry.Height());
  const bool written =
      WriteBinaryExport(path, document, [&ui](int value) { ui.SetProgressValue(value); });
  if (!written)
    ui.ShowError(QString::fromUtf8(texts::kSaveError));
  ui.HideProgress();
  return written;
}

}  // namespace kletko
