#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kletko {

void CentreOnScreen(QWidget& window) {
  const QWidget* owner = window.parentWidget();
  QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr)
    return;
  const QPoint centre = screen->availableGeometry().center();
  if (!window.isVisible()) {
    // No frame is known yet: place the client area, which the window system keeps.
    QRect client(QPoint(), window.size());
    client.moveCenter(centre);
    window.setGeometry(client);
    return;
  }
  QRect frame = window.frameGeometry();
  frame.moveCenter(centre);
  if (frame.topLeft() != window.pos())
    window.move(frame.topLeft());
}

}  // namespace kletko
