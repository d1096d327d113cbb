#pragma once

#include <QFont>

namespace kletko {

// The small sans-serif type, 11 pixels high, that the dimensions dialog and the About box are
// laid out for; the system's usual dialog type is too wide for their fixed places. Prefers the
// classic dialog face and falls back on faces of the same widths.
QFont SmallDialogFont();

}  // namespace kletko
