/*
 * Exports the document's cells to a binary file the user picks, behind a save progress window. The
 * window's maximum is one step per row of every layer.
 */
#include "export_command.h"

#include "binary_export.h"
#include "command_support.h"
#include "file_commands.h"
#include "texts.h"

namespace kletko {

bool ExportBinaryCommand(const Document& document, UserDialogs& ui) {
  const QString path = ChooseTargetToSave(ui, texts::kBinaryFilter);
  if (path.isEmpty())
    return false;
  const MatrixGeometry& geometry = document.Geometry();
  // One step per row of each layer: 3 layers of 100 rows give a maximum of 300.
  const int maximum = geometry.LayerCount() * geometry.Height();
  return FinishWrite(ui,
                     WriteBinaryExport(path, document, ProgressTo(ui),
                                       ShowProgressWhenOpened(ui, texts::kSavingFile, maximum)));
}

}  // namespace kletko
