#pragma once

#include <QProcess>
#include <QStringList>

#include "recovery_copy.h"

namespace kletko::testing {

// The recovery folder of a child editor whose data folder is under `home`.
QString ChildRecoveryFolder(const QString& home);
// The copies in that folder, by name.
QStringList ChildCopies(const QString& home);

// The test driver run as a child process, offscreen, with HOME, XDG_DATA_HOME and
// XDG_CONFIG_HOME under `home` (the data folder elsewhere when `data_home` is given). The
// destructor kills it if it still runs, so no test leaves a process behind.
class ChildEditor {
 public:
  ChildEditor(const QString& home, const QStringList& arguments, const QString& data_home = {});
  ~ChildEditor();
  ChildEditor(const ChildEditor&) = delete;
  ChildEditor& operator=(const ChildEditor&) = delete;

  // Waits for a line that starts with `prefix`, among the lines from index `from` on. Returns
  // its index, or -1 when the time is up or the child ended first.
  int WaitForLine(const QString& prefix, int timeout_ms, int from = 0);
  const QStringList& Lines();
  // The number of the last "edit k" line read so far; 0 before any.
  int LastEdit();

  void Signal(int signal);
  // Waits for the end; false when it did not come in time.
  bool WaitForEnd(int timeout_ms = 30000);
  bool EndedNormally() const { return process_.exitStatus() == QProcess::NormalExit; }
  int ExitCode() const { return process_.exitCode(); }

 private:
  void ReadLines();

  QProcess process_;
  QByteArray partial_;
  QStringList lines_;
};

// Replays the seed's random edits from the document the random runs start with and returns the
// number of edits, at most `most`, after which the document holds what `copy` holds (matrix and
// labels); -1 when none does.
int MatchingEditCount(const RecoveryCopy& copy, quint32 seed, int most);

}  // namespace kletko::testing
