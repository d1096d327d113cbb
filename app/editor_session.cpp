#include "editor_session.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>

#include "copy_failure.h"
#include "editor_output.h"
#include "form_main.h"
#include "recovery_offer.h"
#include "recovery_texts.h"
#include "window_settings.h"

namespace kletko {

QString RecoveryFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
         QLatin1String("/recovery");
}

EditorSession::EditorSession(Document& document, FormMain& window, QSettings& settings,
                             const QString& recovery_folder, RecoveryTiming timing)
    : document_(document),
      window_(window),
      settings_(settings),
      keeper_(document, recovery_folder, timing),
      signals_([this](int signal) { Terminate(signal); }) {
  QObject::connect(&keeper_, &RecoveryKeeper::CopiesFailing, &window_,
                   [this](const QString& folder, int error) { WarnCopiesFailing(folder, error); });
}

void EditorSession::StartUp(const QString& file) {
  OfferRecovery(document_, window_.Dialogs(), keeper_);
  if (!file.isEmpty())
    window_.OpenAtStartUp(file);
  keeper_.Start();
}

int EditorSession::Finish(int status) {
  if (ended_by_signal_ == 0)
    keeper_.Discard();
  return status;
}

// Once per run, on the terminal and in a box that lets the work go on.
void EditorSession::WarnCopiesFailing(const QString& folder, int error) {
  const QString reason = CopyFailureReason(error);
  Complain(QString::fromUtf8(recovery_texts::kCopiesFailingLine).arg(folder, reason));
  window_.Dialogs().ShowWarning(
      QString::fromUtf8(recovery_texts::kCopiesFailing).arg(folder, reason));
}

// The session ends here, whatever the window was doing, as a logout or a kill needs.
void EditorSession::Terminate(int signal) {
  if (const int error = keeper_.WriteNow(); error != 0) {
    Complain(QString::fromUtf8(recovery_texts::kCopiesFailingLine)
                 .arg(keeper_.Folder(), CopyFailureReason(error)));
  }
  if (!window_.isMinimized())
    WriteWindowPlacement(settings_, window_.frameGeometry());
  settings_.sync();
  ended_by_signal_ = signal;
  const int status = 128 + signal;
  // Inside a modal dialog or a nested loop, leaving the loops would let the interrupted command
  // go on with a made-up answer; the copy and the place are stored, so the process ends here.
  if (QThread::currentThread()->loopLevel() > 1 || QApplication::activeModalWidget() != nullptr)
    std::_Exit(status);
  QCoreApplication::exit(status);
}

}  // namespace kletko
