// A long paint drag over the largest matrix in the main window, first without recovery copies,
// then with a keeper that writes one about every half second. A 1 ms probe timer finds the longest
// time the event loop went without turning; each look of the keeper (the snapshot included) is
// timed on its own, as that is what the copies cost the main thread.
// Usage: recovery_during_drag [SECONDS per phase, default 5]
// Prints one line of JSON: {"longest_keeper_ms": ..., "longest_keeper_cpu_ms": ...,
// "longest_gap_ms": ..., "longest_gap_without_copies_ms": ..., "copies": ...}.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "document.h"
#include "form_main.h"
#include "largest_matrix.h"
#include "process_probe.h"
#include "quiet_dialogs.h"
#include "recovery_keeper.h"
#include "surface_view.h"

namespace kletko {
namespace {

double Ms(qint64 nanoseconds) {
  return static_cast<double>(nanoseconds) / 1e6;
}

// The CPU time of the calling thread: on a busy machine the wall time of a look also holds
// the time other processes had the core.
qint64 ThreadCpuNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return qint64{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Drags the left button to and fro across the field, one move every 4 ms, with another code
// selected at each move, so that every move changes a cell however long the drag goes on.
class Drag {
 public:
  Drag(Document& document, QWidget& field) : document_(document), field_(field) {
    timer_.setInterval(4);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Move(); });
  }
  void Start() {
    Send(QEvent::MouseButtonPress, Point(), Qt::LeftButton, Qt::LeftButton);
    timer_.start();
  }
  void Stop() {
    timer_.stop();
    Send(QEvent::MouseButtonRelease, Point(), Qt::LeftButton, Qt::NoButton);
  }

 private:
  QPointF Point() const {
    const int width = std::max(1, field_.width() - 8);
    const int height = std::max(1, field_.height() - 8);
    const int x = step_ % (2 * width);
    return QPointF(4 + (x < width ? x : 2 * width - x), 4 + (step_ * 7) % height);
  }
  void Move() {
    ++step_;
    document_.SetSelectedCode(static_cast<uint8_t>(step_ % 255 + 1));
    Send(QEvent::MouseMove, Point(), Qt::NoButton, Qt::LeftButton);
  }
  void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, field_.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&field_, &event);
  }

  Document& document_;
  QWidget& field_;
  QTimer timer_;
  int step_ = 0;
};

// The longest time between two turns of a 1 ms timer.
class LoopProbe {
 public:
  LoopProbe() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, clock_.nsecsElapsed());
      clock_.start();
    });
  }
  void Start() {
    longest_ = 0;
    clock_.start();
    timer_.start();
  }
  double Stop() {
    timer_.stop();
    return Ms(longest_);
  }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
};

int Run(int argc, char** argv) {
  QApplication app(argc, argv);
  const int phase_ms = (argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5) * 1000;
  QTemporaryDir scratch;
  QSettings settings(scratch.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  Document document;
  QuietDialogs dialogs(scratch.filePath(QStringLiteral("unused.mtx")));
  FormMain window(document, settings, &dialogs);
  MakeLargestMatrix(document);
  window.show();
  RunEvents(300);
  auto* field = window.findChild<SurfaceView*>(QStringLiteral("Field"));
  Drag drag(document, *field);
  LoopProbe probe;

  probe.Start();
  drag.Start();
  RunEvents(phase_ms);
  const double without_copies = probe.Stop();

  // The keeper's own timer is replaced by one that times each look.
  RecoveryKeeper keeper(document, scratch.filePath(QStringLiteral("recovery")), {100, 250, 500});
  keeper.Start();  // as the editor does at start-up; its timer is stopped again at once
  keeper.StopPolling();
  qint64 longest_keeper = 0;
  qint64 longest_keeper_cpu = 0;
  QTimer keeper_timer;
  keeper_timer.setInterval(100);
  QObject::connect(&keeper_timer, &QTimer::timeout, [&] {
    QElapsedTimer clock;
    const qint64 cpu_before = ThreadCpuNanoseconds();
    clock.start();
    keeper.Poll();
    longest_keeper = std::max(longest_keeper, clock.nsecsElapsed());
    longest_keeper_cpu = std::max(longest_keeper_cpu, ThreadCpuNanoseconds() - cpu_before);
  });
  probe.Start();
  keeper_timer.start();
  RunEvents(phase_ms);
  const double with_copies = probe.Stop();
  keeper_timer.stop();
  drag.Stop();
  keeper.Writer().WaitUntilIdle();
  const int copies = keeper.Writer().WrittenCount();
  keeper.Discard();
  if (copies == 0 || !document.Modified()) {
    std::fprintf(stderr, "recovery_during_drag: no copy was written\n");
    return 1;
  }
  std::printf(
      "{\"longest_keeper_ms\": %.3f, \"longest_keeper_cpu_ms\": %.3f, "
      "\"longest_gap_ms\": %.3f, \"longest_gap_without_copies_ms\": %.3f, \"copies\": %d}\n",
      Ms(longest_keeper), Ms(longest_keeper_cpu), with_copies, without_copies, copies);
  return 0;
}

}  // namespace
}  // namespace kletko

int main(int argc, char** argv) {
  return kletko::Run(argc, argv);
}
