/*
 * Builds the fixture's main window over one document, a scripted dialog fake and an INI settings
 * store in a temporary folder, and lets tests act on it as a user would. Cell and palette
 * positions are turned into widget pixels from the surface's user size and the widget's contents
 * rectangle as they stand at the time of the call. Mouse, key and wheel events are built by hand
 * and delivered with QApplication::sendEvent, so each is handled before the call returns.
 * CloseNextModal keeps polling through the event loop until a modal widget appears.
 */
#include "main_window_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

namespace kletko::testing {

// The store's path comes from dir, which works only because dir is declared before settings and
// members are built in declaration order; document and dialogs are likewise built before Restart
// runs in the body.
MainWindowFixture::MainWindowFixture()
    : settings(dir.filePath(QStringLiteral("store.ini")), QSettings::IniFormat) {
  Restart();
}

MainWindowFixture::~MainWindowFixture() = default;

void MainWindowFixture::Restart() {
  // The old window is destroyed first; a plain assignment would build the new FormMain while the
  // old one still held the same document and store.
  window.reset();
  window = std::make_unique<FormMain>(document, settings, &dialogs);
}

QPoint MainWindowFixture::FieldPointOfCell(double view_column, double view_row) const {
  const SurfaceView* field = Field();
  const QRect client = field->contentsRect();
  const DrawingSurface& surface = field->Surface();
  // Adding 0.5 aims at the middle of the cell; for example, view column 2 in a 630-pixel-wide
  // client with a user width of 10 gives 2.5 * 630 / 10 = 157.5, truncated to 157 past the
  // client's left edge.
  const double x = (view_column + 0.5) * client.width() / surface.UserWidth();
  const double y = (view_row + 0.5) * client.height() / surface.UserHeight();
  return client.topLeft() + QPoint(static_cast<int>(x), static_cast<int>(y));
}

// Unlike FieldPointOfCell, no half-unit offset is added, so x and y name the exact user point.
QPoint MainWindowFixture::PalettePoint(double x, double y) const {
  const SurfaceView* tools = Tools();
  const QRect client = tools->contentsRect();
  const DrawingSurface& surface = tools->Surface();
  return client.topLeft() + QPoint(static_cast<int>(x * client.width() / surface.UserWidth()),
                                   static_cast<int>(y * client.height() / surface.UserHeight()));
}

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPoint position, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
  // The global position is mapped from the widget, so handlers that read either position see the
  // same point.
  QMouseEvent event(type, QPointF(position), widget->mapToGlobal(QPointF(position)), button, held,
                    modifiers);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

void SendPress(QWidget* widget, QPoint position, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers) {
  // A press reports the pressed button among those held, as Qt does for real presses.
  SendMouse(widget, QEvent::MouseButtonPress, position, button, held | button, modifiers);
}

void SendMove(QWidget* widget, QPoint position, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers) {
  SendMouse(widget, QEvent::MouseMove, position, Qt::NoButton, held, modifiers);
}

void SendRelease(QWidget* widget, QPoint position, Qt::MouseButton button, Qt::MouseButtons held,
                 Qt::KeyboardModifiers modifiers) {
  // The released button is not added to held, because it is no longer down once the release is
  // delivered.
  SendMouse(widget, QEvent::MouseButtonRelease, position, button, held, modifiers);
}

void SendKey(QWidget* widget, int qt_key, Qt::KeyboardModifiers modifiers) {
  // Only a key press is sent, with no matching release.
  QKeyEvent press(QEvent::KeyPress, qt_key, modifiers);
  QApplication::sendEvent(widget, &press);
}

void SendWheel(QWidget* widget, QPoint position, QPoint angle_delta,
               Qt::KeyboardModifiers modifiers) {
  // The pixel delta is empty and the direction is not inverted, so handlers see only the angle
  // delta.
  QWheelEvent event(QPointF(position), widget->mapToGlobal(QPointF(position)), QPoint(),
                    angle_delta, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

void CloseNextModal(QString* object_name) {
  // A zero-delay timer fires once the event loop runs again, which includes the loop a modal
  // dialog runs while it is shown; the caller's string must stay alive until then.
  QTimer::singleShot(0, [object_name] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
      // Each retry is a new zero-delay timer, so polling goes on for as long as the event loop
      // runs and no modal widget is active.
      CloseNextModal(object_name);  // not shown yet: look again
      return;
    }
    *object_name = modal->objectName();
    modal->close();
  });
}

}  // namespace kletko::testing
