#pragma once

#include <QFrame>
#include <QPointF>

#include "drawing_surface.h"

namespace kletko {

// A picture box: a sunken frame whose client area shows a retained DrawingSurface. It reports
// presses, moves, releases and wheel turns in the surface's user units, with the button values
// left 1, right 2, middle 4, and keys. While a button is held the view keeps the mouse, so moves
// outside it are still reported. A press on the sunken border around the client area is not
// reported, nor is the release of that button.
class SurfaceView : public QFrame {
  Q_OBJECT

 public:
  SurfaceView(const QString& object_name, QRgb background, QWidget* parent);

  DrawingSurface& Surface() { return surface_; }
  const DrawingSurface& Surface() const { return surface_; }
  // Shows what was drawn on the surface since the last call.
  void ShowSurface() { update(contentsRect()); }
  // Re-makes the surface when the client size or the pixel ratio changed; returns whether it did.
  bool FitSurface();

 signals:
  void Pressed(int button, QPointF user, Qt::KeyboardModifiers modifiers);
  void Moved(int buttons, QPointF user);
  void Released(int button, QPointF user);
  // Every key pressed, with the modifiers held; then KeyDown for the keys that move through
  // the matrix.
  void KeyPressed(int qt_key, Qt::KeyboardModifiers modifiers);
  void KeyDown(int virtual_key);
  // angle_delta as Qt reports it: eighths of a degree, 120 a notch of an ordinary wheel, less
  // from high-resolution wheels and touchpads.
  void WheelTurned(QPoint angle_delta, Qt::KeyboardModifiers modifiers, QPointF user);
  // The surface was re-made blank for a new client size or pixel ratio.
  void SurfaceRemade();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QPointF ToUser(QPointF widget_position) const;
  bool InClientArea(QPointF position) const;

  DrawingSurface surface_;
  qreal pixel_ratio_ = 1.0;
  // The buttons whose press fell on the border, until their release.
  Qt::MouseButtons border_buttons_;
};

}  // namespace kletko
