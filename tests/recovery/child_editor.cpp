/*
 * Starts the test driver as a child process under a private HOME, reads its standard output into
 * whole lines, and lets a test wait for a line, signal the child and wait for its end.
 * MatchingEditCount works apart from the process: it replays a seed's random edits to find which
 * edit count a recovery copy holds.
 */
#include "child_editor.h"

#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <memory>

#include "random_edits.h"

namespace kletko::testing {

QString ChildRecoveryFolder(const QString& home) {
  return home + QLatin1String("/data/kletkograf/recovery");
}

QStringList ChildCopies(const QString& home) {
  return QDir(ChildRecoveryFolder(home)).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

ChildEditor::ChildEditor(const QString& home, const QStringList& arguments,
                         const QString& data_home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  // The default data folder is home/data, the one ChildRecoveryFolder and ChildCopies look in; a
  // given data_home puts the recovery copies elsewhere.
  environment.insert(QStringLiteral("XDG_DATA_HOME"),
                     data_home.isEmpty() ? home + QLatin1String("/data") : data_home);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QLatin1String("/config"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process_.setProcessEnvironment(environment);
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(QStringLiteral(KLETKO_CHILD), arguments);
  process_.waitForStarted(10000);
}

ChildEditor::~ChildEditor() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(10000);
  }
}

void ChildEditor::ReadLines() {
  partial_ += process_.readAllStandardOutput();
  qsizetype end = 0;
  // Bytes after the last line feed stay in partial_ until a later read ends their line, so a line
  // split between two reads is never taken in two pieces.
  while ((end = partial_.indexOf('\n')) >= 0) {
    lines_ << QString::fromUtf8(partial_.left(end));
    partial_.remove(0, end + 1);
  }
}

int ChildEditor::WaitForLine(const QString& prefix, int timeout_ms, int from) {
  const QDeadlineTimer deadline(timeout_ms);
  for (;;) {
    ReadLines();
    for (int i = from; i < lines_.size(); ++i) {
      if (lines_[i].startsWith(prefix))
        return i;
    }
    // The scan runs before this check, so a line that arrived just before the child ended is still
    // found.
    if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
      return -1;
    // Waiting at most 100 ms at a time brings the loop back to the deadline and the child's state
    // often.
    process_.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 100)));
  }
}

const QStringList& ChildEditor::Lines() {
  ReadLines();
  return lines_;
}

int ChildEditor::LastEdit() {
  const QStringList& lines = Lines();
  // The search runs from the newest line back; "edit 12" gives 12.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (it->startsWith(QLatin1String("edit ")))
      return it->mid(5).toInt();
  }
  return 0;
}

void ChildEditor::Signal(int signal) {
  ::kill(static_cast<pid_t>(process_.processId()), signal);
}

bool ChildEditor::WaitForEnd(int timeout_ms) {
  const bool ended = process_.waitForFinished(timeout_ms);
  ReadLines();
  return ended;
}

int MatchingEditCount(const RecoveryCopy& copy, quint32 seed, int most) {
  auto document = std::make_unique<Document>();
  PrepareRandomDocument(*document);
  QRandomGenerator random(seed);
  // Count 0 compares the prepared document before any edit, so a copy taken before the first edit
  // gives 0.
  for (int count = 0; count <= most; ++count) {
    if (count > 0)
      ApplyRandomEdit(*document, random);
    const RecoveryCopy now = SnapshotOf(*document);
    if (now.matrix == copy.matrix && now.labels == copy.labels)
      return count;
  }
  return -1;
}

}  // namespace kletko::testing
