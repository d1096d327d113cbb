/*
 * Creates a bare 400 x 300 dialog under `parent` that deletes itself when closed; showing it is
 * left to the caller.
 */
#include "pending_windows.h"

#include <QDialog>

namespace kletko {

QDialog* MakePendingWindow(QWidget* parent, const QString& object_name, const QString& caption) {
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(object_name);
  dialog->setWindowTitle(caption);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->resize(400, 300);
  return dialog;
}

}  // namespace kletko
