#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace kletko {

// Turns SIGTERM, SIGHUP and SIGINT into a call on the event loop. The handler only writes the
// signal's number into a socket pair; a QSocketNotifier reads it there, so no Qt code ever
// runs inside the handler. One instance at a time; the destructor restores the default
// handlers.
class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignals(std::function<void(int signal)> on_signal);
  ~TerminationSignals() override;

  // Whether the handlers are in place.
  bool Installed() const { return notifier_ != nullptr; }

 private:
  void Receive();

  std::function<void(int)> on_signal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kletko
