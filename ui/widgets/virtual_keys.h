#pragma once

#include <Qt>

namespace kletko {

// The virtual-key code of a Qt key for the keys that move through the matrix; 0 for others.
int VirtualKeyOf(int qt_key);

// Button values: left 1, right 2, middle 4; a set of held buttons is their sum.
int ButtonValueOf(Qt::MouseButton button);
int ButtonsValueOf(Qt::MouseButtons buttons);

}  // namespace kletko
