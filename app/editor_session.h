#pragma once

#include <QString>

#include "document.h"
#include "recovery_keeper.h"
#include "termination_signals.h"

class QSettings;

namespace kletko {

class FormMain;

// The recovery folder under the user's data folder: "<AppLocalDataLocation>/recovery".
QString RecoveryFolder();

// What the editor keeps around its main window so that no work is lost: the offer of a copy
// that an ended editor left, the recovery copy kept while the user works, and an orderly end
// on SIGTERM, SIGHUP and SIGINT (the copy written, the window's place stored, no question).
class EditorSession {
 public:
  EditorSession(Document& document, FormMain& window, QSettings& settings,
                const QString& recovery_folder, RecoveryTiming timing = {});

  // Once the window is shown: the offer of an orphaned copy, then the file named on the
  // command line (empty: none); from then on the copy is kept.
  void StartUp(const QString& file);
  // After the event loop has returned `status`: a normal end removes the copy, an end by a
  // signal keeps it. Returns the program's exit status.
  int Finish(int status);

  RecoveryKeeper& Keeper() { return keeper_; }

 private:
  void WarnCopiesFailing(const QString& folder, int error);
  void Terminate(int signal);

  Document& document_;
  FormMain& window_;
  QSettings& settings_;
  RecoveryKeeper keeper_;
  TerminationSignals signals_;
  int ended_by_signal_ = 0;
};

}  // namespace kletko
