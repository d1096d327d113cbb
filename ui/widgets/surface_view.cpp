#include "surface_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "virtual_keys.h"

namespace kletko {

namespace {
constexpr int kSunkenBorder = 2;
}

SurfaceView::SurfaceView(const QString& object_name, QRgb background, QWidget* parent)
    : QFrame(parent), surface_(QSize(), 1.0, background) {
  setObjectName(object_name);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kSunkenBorder);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceView::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.drawImage(contentsRect().topLeft(), surface_.Image());
}

bool SurfaceView::FitSurface() {
  const QSize client = contentsRect().size();
  if (client == surface_.ClientSize() && devicePixelRatioF() == pixel_ratio_)
    return false;
  pixel_ratio_ = devicePixelRatioF();
  surface_.Resize(client, pixel_ratio_);
  return true;
}

void SurfaceView::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  if (FitSurface())
    emit SurfaceRemade();
}

bool SurfaceView::InClientArea(QPointF position) const {
  // Pixel (x, y) covers [x, x + 1): the client area ends before the first pixel of the border.
  const QRect client = contentsRect();
  return position.x() >= client.left() && position.x() < client.left() + client.width() &&
         position.y() >= client.top() && position.y() < client.top() + client.height();
}

QPointF SurfaceView::ToUser(QPointF widget_position) const {
  return surface_.ToUser(widget_position - QPointF(contentsRect().topLeft()));
}

void SurfaceView::mousePressEvent(QMouseEvent* event) {
  // Presses count only on the client area: one on the sunken border would reach a cell or a
  // code that is not shown. The view still keeps the mouse until the release, which is then
  // not reported either.
  if (!InClientArea(event->position())) {
    border_buttons_ |= event->button();
    return;
  }
  emit Pressed(ButtonValueOf(event->button()), ToUser(event->position()), event->modifiers());
}

void SurfaceView::mouseMoveEvent(QMouseEvent* event) {
  emit Moved(ButtonsValueOf(event->buttons()), ToUser(event->position()));
}

void SurfaceView::mouseReleaseEvent(QMouseEvent* event) {
  if (border_buttons_ & event->button()) {
    border_buttons_ &= ~event->button();
    return;
  }
  emit Released(ButtonValueOf(event->button()), ToUser(event->position()));
}

void SurfaceView::keyPressEvent(QKeyEvent* event) {
  emit KeyPressed(event->key(), event->modifiers());
  const int key = VirtualKeyOf(event->key());
  if (key == 0) {
    QFrame::keyPressEvent(event);
    return;
  }
  emit KeyDown(key);
}

void SurfaceView::wheelEvent(QWheelEvent* event) {
  emit WheelTurned(event->angleDelta(), event->modifiers(), ToUser(event->position()));
  event->accept();
}

}  // namespace kletko
