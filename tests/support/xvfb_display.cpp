/*
 * Starts a private Xvfb server: the constructor scans display numbers 90 to 190, skips any whose
 * socket or lock file exists, and hands each free number to TryDisplay, which starts Xvfb and
 * polls for its socket. server_ is reused from one attempt to the next, and failure_ keeps the
 * reason of the last failed attempt.
 */
#include "xvfb_display.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace kletko::testing {

namespace {

constexpr int kFirstDisplay = 90;
constexpr int kLastDisplay = 190;
constexpr int kStartMilliseconds = 10000;

QString SocketOf(int number) {
  return QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
}

QString LockOf(int number) {
  return QStringLiteral("/tmp/.X%1-lock").arg(number);
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (program.isEmpty()) {
    failure_ = QStringLiteral("Xvfb is not installed");
    return;
  }
  for (int number = kFirstDisplay; number <= kLastDisplay; ++number) {
    if (QFileInfo::exists(SocketOf(number)) || QFileInfo::exists(LockOf(number)))
      continue;
    if (TryDisplay(number, program))
      return;
  }
  // TryDisplay sets failure_ on every false return, so it is still empty only when every number
  // from 90 to 190 was skipped as taken.
  if (failure_.isEmpty())
    failure_ = QStringLiteral("no free display for Xvfb");
}

// Another process may take the same number at the same moment: Xvfb then ends at once, and the
// next number is tried.
bool XvfbDisplay::TryDisplay(int number, const QString& program) {
  const QString name = QStringLiteral(":%1").arg(number);
  // Merged channels let readAll() below return Xvfb's error messages along with its other output.
  server_.setProcessChannelMode(QProcess::MergedChannels);
  server_.start(program, {name, QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
  if (!server_.waitForStarted(kStartMilliseconds)) {
    failure_ = QStringLiteral("Xvfb did not start: ") + server_.errorString();
    return false;
  }
  const QDeadlineTimer deadline(kStartMilliseconds);
  while (!deadline.hasExpired()) {
    if (server_.state() == QProcess::NotRunning) {
      failure_ = QString::fromLocal8Bit(server_.readAll()).trimmed();
      return false;
    }
    if (QFileInfo::exists(SocketOf(number))) {
      name_ = name;
      return true;
    }
    // Polling every 20 ms gives about 500 checks within the 10-second deadline.
    QThread::msleep(20);
  }
  server_.kill();
  server_.waitForFinished();
  failure_ = QStringLiteral("Xvfb did not open its display in time");
  return false;
}

XvfbDisplay::~XvfbDisplay() {
  if (server_.state() == QProcess::NotRunning)
    return;
  server_.terminate();
  if (!server_.waitForFinished(5000)) {
    server_.kill();
    server_.waitForFinished();
  }
}

}  // namespace kletko::testing
