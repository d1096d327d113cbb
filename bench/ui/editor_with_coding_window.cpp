// Opens a matrix file in the editor's main window, as the Open command does, then opens the
// text coding window over it, as the coding command does, and reports how long the window took
// to its first paint and the process's peak resident memory once it has settled.
// Usage: editor_with_coding_window MATRIX [SETTLE_MS]
// Prints one line of JSON: {"coding_window_ms": ..., "peak_kib": ...}.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "document.h"
#include "first_paint.h"
#include "form_coding.h"
#include "form_main.h"
#include "picked_file_dialogs.h"
#include "process_probe.h"
#include "russian_translation.h"

namespace {

constexpr int kPaintTimeoutMs = 10000;

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: editor_with_coding_window MATRIX [SETTLE_MS]\n");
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
  window.RunCommand(kletko::MainCommand::Open);
  if (dialogs.MessageCount() > 0 || document.FilePath() != path) {
    std::fprintf(stderr, "editor_with_coding_window: %s was not opened\n", argv[1]);
    return 1;
  }
  kletko::RunEvents(settle_ms / 4);

  // Shown without its own event loop, so the run can go on while it is open.
  QElapsedTimer clock;
  clock.start();
  auto* coding = new kletko::FormCoding(document, &window);
  coding->setWindowModality(Qt::ApplicationModal);
  kletko::FirstPaintWatch watch(
      coding->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->viewport());
  coding->show();
  if (!watch.Wait(kPaintTimeoutMs)) {
    std::fprintf(stderr, "editor_with_coding_window: the coding window was never painted\n");
    return 1;
  }
  const double coding_window_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  kletko::RunEvents(settle_ms);

  std::printf("{\"coding_window_ms\": %.3f, \"peak_kib\": %ld}\n", coding_window_ms,
              kletko::PeakResidentKib());
  coding->close();
  return 0;
}
