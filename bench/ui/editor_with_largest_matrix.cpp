// Opens a matrix file in the editor's main window, as the Open command does, and reports how
// long the command took and the process's peak resident memory once the window has settled.
// Usage: editor_with_largest_matrix MATRIX [SETTLE_MS]
// Prints one line of JSON: {"open_ms": ..., "peak_kib": ...}.
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "document.h"
#include "form_main.h"
#include "picked_file_dialogs.h"
#include "process_probe.h"
#include "russian_translation.h"

int main(int argc, char* argv[]) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: editor_with_largest_matrix MATRIX [SETTLE_MS]\n");
    return 2;
  }
  QApplication app(argc, argv);
  kletko::InstallRussianTranslation(app);
  const QString path = QString::fromLocal8Bit(argv[1]);
  const int settle_ms = argc == 3 ? QByteArray(argv[2]).toInt() : 1000;

  // A settings store of its own, so the run neither reads nor changes the user's.
  QTemporaryDir settings_folder;
  QSettings settings(settings_folder.filePath(QStringLiteral("settings.ini")),
                     QSettings::IniFormat);
  kletko::Document document;
  kletko::PickedFileDialogs dialogs(path);
  kletko::FormMain window(document, settings, &dialogs);
  window.show();
  kletko::RunEvents(settle_ms / 4);

  QElapsedTimer clock;
  clock.start();
  window.RunCommand(kletko::MainCommand::Open);
  const double open_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  if (dialogs.MessageCount() > 0 || document.FilePath() != path) {
    std::fprintf(stderr, "editor_with_largest_matrix: %s was not opened\n", argv[1]);
    return 1;
  }
  kletko::RunEvents(settle_ms);

  std::printf("{\"open_ms\": %.3f, \"peak_kib\": %ld}\n", open_ms, kletko::PeakResidentKib());
  return 0;
}
