#include "export_command.h"

#include "binary_export.h"
#include "command_support.h"
#include "file_commands.h"
#include "texts.h"

namespace kletko {

bool ExportBinaryCommand(const Document& document, UserDialogs& ui) {
  const QString path =
      ui.ChooseFileToSave(Text(texts::kSaveDialogTitle), Text(texts::kBinaryFilter));
  if (path.isEmpty() || !ConfirmReplace(ui, path))
    return false;
  const MatrixGeometry& geometry = document.Geometry();
  ShowProgress(ui, texts::kSavingFile, geometry.LayerCount() * geometry.Height());
  return FinishWrite(ui, WriteBinaryExport(path, document, ProgressTo(ui)));
}

}  // namespace kletko
