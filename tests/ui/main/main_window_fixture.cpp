#include "main_window_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace kletko::testing {

MainWindowFixture::MainWindowFixture()
    : settings(dir.filePath(QStringLiteral("store.ini")), QSettings::IniFormat) {
  Restart();
}

MainWindowFixture::~MainWindowFixture() = default;

void MainWindowFixture::Restart() {
  window.reset();
  window = std::make_unique<FormMain>(document, settings, &dialogs);
}

QPoint MainWindowFixture::FieldPointOfCell(double view_column, double view_row) const {
  const SurfaceView* field = Field();
  const QRect client = field->contentsRect();
  const DrawingSurface& surface = field->Surface();
  const double x = (view_column + 0.5) * client.width() / surface.UserWidth();
  const double y = (view_row + 0.5) * client.height() / surface.UserHeight();
  return client.topLeft() + QPoint(static_cast<int>(x), static_cast<int>(y));
}

QPoint MainWindowFixture::PalettePoint(double x, double y) const {
  const SurfaceView* tools = Tools();
  const QRect client = tools->contentsRect();
  const DrawingSurface& surface = tools->Surface();
  return client.topLeft() + QPoint(static_cast<int>(x * client.width() / surface.UserWidth()),
                                   static_cast<int>(y * client.height() / surface.UserHeight()));
}

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPoint position, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(position), widget->mapToGlobal(QPointF(position)), button, held,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

void SendPress(QWidget* widget, QPoint position, Qt::MouseButton button, Qt::MouseButtons held) {
  SendMouse(widget, QEvent::MouseButtonPress, position, button, held | button);
}

void SendMove(QWidget* widget, QPoint position, Qt::MouseButtons held) {
  SendMouse(widget, QEvent::MouseMove, position, Qt::NoButton, held);
}

void SendRelease(QWidget* widget, QPoint position, Qt::MouseButton button, Qt::MouseButtons held) {
  SendMouse(widget, QEvent::MouseButtonRelease, position, button, held);
}

void SendKey(QWidget* widget, int qt_key) {
  QKeyEvent press(QEvent::KeyPress, qt_key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

void CloseNextModal(QString* object_name) {
  QTimer::singleShot(0, [object_name] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
      CloseNextModal(object_name);  // not shown yet: look again
      return;
    }
    *object_name = modal->objectName();
    modal->close();
  });
}

}  // namespace kletko::testing
