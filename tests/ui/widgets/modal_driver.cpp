/*
 * Drives modal windows from inside their own event loops: a zero-delay timer queued before the
 * code under test blocks starts Poll, which retries every 10 ms, up to 500 times, until a modal
 * window is active, then runs the action and dismisses the window if it is still shown.
 * NestedModalCatcher polls in the same way for modals above its own window.
 */
#include "modal_driver.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace kletko::testing {

namespace {

constexpr int kPollMs = 10;
constexpr int kGiveUpAfterPolls = 500;

void Dismiss(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window))
    dialog->reject();
  else
    window->close();
}

void Poll(std::function<void(QWidget*)> act, int polls_left) {
  QPointer<QWidget> window = QApplication::activeModalWidget();
  if (!window) {
    if (polls_left > 0)
      QTimer::singleShot(kPollMs, [act, polls_left] { Poll(act, polls_left - 1); });
    return;
  }
  act(window);
  // The QPointer turns null if act destroyed the window, so it is not touched again.
  if (window && window->isVisible())
    Dismiss(window);
}

}  // namespace

void WhenModalOpens(std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [act] { Poll(act, kGiveUpAfterPolls); });
}

NestedModalCatcher::NestedModalCatcher(QWidget* below) : below_(below) {
  timer_.setInterval(kPollMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    QWidget* window = QApplication::activeModalWidget();
    if (window && window != below_) {
      ++caught_;
      Dismiss(window);
    }
  });
  timer_.start();
}

}  // namespace kletko::testing
