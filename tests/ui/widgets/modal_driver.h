#pragma once

#include <QTimer>
#include <functional>

class QWidget;

namespace kletko::testing {

// Runs `act` on the modal window that the code under test opens next, from inside that
// window's own event loop. A window that `act` leaves open is rejected, so a failing check
// ends the test instead of hanging it. Gives up after a few seconds if no window opens.
void WhenModalOpens(std::function<void(QWidget*)> act);

// While alive, rejects every modal window that opens above `below` and counts them: for
// actions that must not ask a question of their own.
class NestedModalCatcher {
 public:
  explicit NestedModalCatcher(QWidget* below);
  int Caught() const { return caught_; }

 private:
  QWidget* below_;
  QTimer timer_;
  int caught_ = 0;
};

}  // namespace kletko::testing
