#pragma once

#include <QEventLoop>
#include <QTimer>
#include <ctime>
#include <fstream>
#include <string>

namespace kletko {

// The high-water mark of this process's resident memory (VmHWM), in KiB, or -1 when it
// cannot be read.
inline long PeakResidentKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0)
      return std::stol(line.substr(6));
  }
  return -1;
}

// The CPU time (user and system) this process has used so far, in milliseconds.
inline double CpuMilliseconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

// Lets the event loop run: timer ticks, paints, the progress window going away.
inline void RunEvents(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace kletko
