#pragma once

#include <QFont>

namespace kletko {

// The compact 8-point sans serif (11 pixels) that the dialogs' places were measured for; where
// none of the classic faces is installed, the system's sans serif at that size.
QFont ClassicDialogFont();

}  // namespace kletko
