#pragma once

#include <QStringList>

class QWidget;

namespace kletko {

// Every caption of a window's labels, check boxes, buttons, frames and lists that its control
// cannot show whole, or whose text runs under a neighbouring control: one line each, with the
// figures. An empty list means every caption is whole and clear of its neighbours.
QStringList CaptionProblems(const QWidget& window);

}  // namespace kletko
