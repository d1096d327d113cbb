/*
 * Installs handlers for the three termination signals and carries each one from the handler to the
 * event loop through a global socket pair; destruction restores the defaults and closes the pair.
 */
#include "termination_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace kletko {

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

// The socket pair: the handler writes into [0], the notifier reads [1].
int g_pair[2] = {-1, -1};

extern "C" void OnTerminationSignal(int signal) {
  // Only errno is saved and write is called, keeping the handler to async-signal-safe work.
  const int saved = errno;
  const char number = static_cast<char>(signal);
  // The write end is non-blocking, so a full pair drops the byte rather than hanging the handler.
  [[maybe_unused]] const ssize_t ignored = ::write(g_pair[0], &number, 1);
  errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> on_signal)
    : on_signal_(std::move(on_signal)) {
  // An already open pair means another instance owns it, and a failed socketpair also leaves this
  // one uninstalled.
  if (g_pair[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pair) != 0)
    return;
  ::fcntl(g_pair[0], F_SETFL, O_NONBLOCK);
  ::fcntl(g_pair[1], F_SETFL, O_NONBLOCK);
  notifier_ = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Receive);
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals)
    ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
  if (notifier_ == nullptr)
    return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals)
    ::sigaction(signal, &action, nullptr);
  delete notifier_;
  notifier_ = nullptr;
  ::close(g_pair[0]);
  ::close(g_pair[1]);
  g_pair[0] = g_pair[1] = -1;
}

void TerminationSignals::Receive() {
  char number = 0;
  // Drains every queued byte, since several signals may arrive before the notifier fires; the
  // non-blocking read stops once the pair is empty.
  while (::read(g_pair[1], &number, 1) == 1) {
    if (on_signal_)
      on_signal_(number);
  }
}

}  // namespace kletko
