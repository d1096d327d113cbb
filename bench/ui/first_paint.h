#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kletko {

// Notes when a widget receives its first paint event from the moment it is attached.
class FirstPaintWatch : public QObject {
 public:
  explicit FirstPaintWatch(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
  ~FirstPaintWatch() override {
    if (widget_)
      widget_->removeEventFilter(this);
  }

  // Runs the event loop until the widget has been painted; false after `timeout_ms` without.
  bool Wait(int timeout_ms) {
    const QDeadlineTimer deadline(timeout_ms);
    while (!painted_ && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return painted_;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::Paint)
      painted_ = true;
    return false;
  }

 private:
  QPointer<QWidget> widget_;  // the widget may go first
  bool painted_ = false;
};

}  // namespace kletko
