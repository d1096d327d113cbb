/*
 * Runs the editor in order. The command line is parsed before any Qt object exists, so help,
 * version and bad usage print and return without a display. Then the display is checked. Only
 * after that are the QApplication, settings, document, window and session built, with the start-up
 * work queued until the event loop runs.
 */
#include "run_editor.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTimer>

#include "command_line.h"
#include "display_check.h"
#include "document.h"
#include "editor_output.h"
#include "editor_session.h"
#include "editor_texts.h"
#include "form_main.h"
#include "russian_translation.h"
#include "settings_store.h"
#include "texts.h"

#ifndef KLETKO_VERSION
#error "KLETKO_VERSION must name the project's version"
#endif

namespace kletko {

namespace {

// Skips argv[0], the program's name, and decodes each argument with QFile::decodeName.
QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i)
    arguments << QFile::decodeName(argv[i]);
  return arguments;
}

// argc goes by reference because QApplication keeps it and takes out the Qt options that the
// parser let through.
int RunWindow(int& argc, char** argv, const QString& file) {
  QApplication app(argc, argv);
  // The data folder is named after the program, also when the binary is renamed.
  QCoreApplication::setApplicationName(QString::fromUtf8(editor_texts::kProgram));
  InstallRussianTranslation(app);
  const QString title = QString::fromUtf8(texts::kProgramTitle);
  SettingsStore store(title, title);
  if (!store.Warning().isEmpty())
    Complain(store.Warning());
  Document document;
  FormMain window(document, store.Settings());
  // Made after the window and the document, so it is destroyed before them while it still refers
  // to them.
  EditorSession session(document, window, store.Settings(), RecoveryFolder());
  window.show();
  // Once the event loop runs, so the window is on the screen under the progress window and
  // any message.
  QTimer::singleShot(0, &window, [&session, file] { session.StartUp(file); });
  // Finish runs once the loop has ended, whether normally or through a signal.
  return session.Finish(app.exec());
}

}  // namespace

int RunEditor(int& argc, char** argv) {
  const EditorRequest request = ParseEditorArguments(ArgumentsOf(argc, argv));
  switch (request.action) {
    case EditorRequest::Action::Help:
      Print(stdout,
            QString::fromUtf8(editor_texts::kUsage) + QString::fromUtf8(editor_texts::kHelp));
      return 0;
    case EditorRequest::Action::Version:
      Print(stdout,
            QString::fromUtf8(texts::kProgramTitle) + QLatin1String(" " KLETKO_VERSION "\n"));
      return 0;
    case EditorRequest::Action::BadUsage:
      Complain(request.error);
      Print(stderr,
            QString::fromUtf8(editor_texts::kUsage) + QString::fromUtf8(editor_texts::kMoreHelp));
      return 2;
    case EditorRequest::Action::Run:
      break;
  }
  // Checked before QApplication is built, since starting Qt without a reachable display would
  // fail.
  if (DisplayMissing(CurrentDisplaySetting(request.platform, request.display_given))) {
    Complain(QString::fromUtf8(editor_texts::kNoDisplay));
    return 1;
  }
  return RunWindow(argc, argv, request.file);
}

}  // namespace kletko
