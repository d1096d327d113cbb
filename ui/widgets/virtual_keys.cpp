/*
 * Translates Qt key and mouse-button codes into the program's own key and button values, returning
 * 0 for anything unmapped.
 */
#include "virtual_keys.h"

#include "cell_editing.h"

namespace kletko {

int VirtualKeyOf(int qt_key) {
  switch (qt_key) {
    case Qt::Key_PageUp:
      return kKeyPageUp;
    case Qt::Key_PageDown:
      return kKeyPageDown;
    case Qt::Key_Left:
      return kKeyLeft;
    case Qt::Key_Up:
      return kKeyUp;
    case Qt::Key_Right:
      return kKeyRight;
    case Qt::Key_Down:
      return kKeyDown;
    default:
      return 0;
  }
}

int ButtonValueOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return kLeftButton;
    case Qt::RightButton:
      return kRightButton;
    case Qt::MiddleButton:
      return kMiddleButton;
    default:
      return 0;
  }
}

int ButtonsValueOf(Qt::MouseButtons buttons) {
  int value = 0;
  // Only left, right and middle count: with left and middle held the sum is 1 + 4 = 5, and other
  // held buttons add nothing.
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    if (buttons.testFlag(button))
      value += ButtonValueOf(button);
  }
  return value;
}

}  // namespace kletko
