#pragma once

#include <QProcess>
#include <QString>

namespace kletko::testing {

// A virtual X server of the test's own, for tests that need what only a real display gives
// (the system clipboard shared between processes). It takes the first free display number from
// :90 on and is ended with the object. Started() is false when Xvfb is not installed or would
// not start; the test then says so and skips.
class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool Started() const { return !name_.isEmpty(); }
  // ":N", for DISPLAY.
  const QString& Name() const { return name_; }
  // Why it did not start.
  const QString& Failure() const { return failure_; }

 private:
  bool TryDisplay(int number, const QString& program);

  QProcess server_;
  QString name_;
  QString failure_;
};

}  // namespace kletko::testing
