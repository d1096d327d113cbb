#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace kletko {

// Until the symbol editor, the dimensions dialog, the coding window, the About box and the help
// window are built, their commands open an empty window of the right name and caption.
QDialog* MakePendingWindow(QWidget* parent, const QString& object_name, const QString& caption);

}  // namespace kletko
