// Opens a matrix file in the editor's main window, as the Open command does, saves it back over
// itself as the Save command does, and reports how long each command took (progress window
// included) and the process's peak resident memory once the window has settled.
// With "coding-window" it then opens the text coding window over it, as the coding command
// does, and also reports how long that window took to its first paint. With "overview" it opens
// the overview window instead and reports the CPU the process used, in % of one core, while it
// was left alone for 10 s with both windows open.
// Usage: editor_with_largest_matrix MATRIX [SETTLE_MS [coding-window | overview]]
// Prints one line of JSON:
// {"open_ms": ..., "save_ms": ..., ["coding_window_ms": ...,] ["idle_cpu_percent": ...,]
//  "peak_kib": ...}.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "document.h"
#include "first_paint.h"
#include "form_coding.h"
#include "form_main.h"
#include "picked_file_dialogs.h"
#include "process_probe.h"
#include "russian_translation.h"

namespace {

constexpr int kPaintTimeoutMs = 10000;

double MillisecondsSince(const QElapsedTimer& clock) {
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Shows the coding window over `window` without an event loop of its own, so the run goes on
// while it is open; the time until its text is first painted, or nothing if it never is.
std::optional<double> ShowCodingWindow(kletko::Document& document, QWidget& window) {
  QElapsedTimer clock;
  clock.start();
  auto* coding = new kletko::FormCoding(document, &window);
  coding->setWindowModality(Qt::ApplicationModal);
  kletko::FirstPaintWatch watch(
      coding->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->viewport());
  coding->show();
  if (!watch.Wait(kPaintTimeoutMs))
    return std::nullopt;
  return MillisecondsSince(clock);
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool with_coding_window = argc == 4 && QByteArray(argv[3]) == "coding-window";
  const bool with_overview = argc == 4 && QByteArray(argv[3]) == "overview";
  if (argc < 2 || argc > 4 || (argc == 4 && !with_coding_window && !with_overview)) {
    std::fprintf(
        stderr,
        "usage: editor_with_largest_matrix MATRIX [SETTLE_MS [coding-window | overview]]\n");
    return 2;
  }
  QApplication app(argc, argv);
  kletko::InstallRussianTranslation(app);
  const QString path = QString::fromLocal8Bit(argv[1]);
  const int settle_ms = argc >= 3 ? QByteArray(argv[2]).toInt() : 1000;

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
  const double open_ms = MillisecondsSince(clock);
  if (dialogs.MessageCount() > 0 || document.FilePath() != path) {
    std::fprintf(stderr, "editor_with_largest_matrix: %s was not opened\n", argv[1]);
    return 1;
  }

  kletko::RunEvents(settle_ms / 4);
  clock.restart();
  window.RunCommand(kletko::MainCommand::Save);
  const double save_ms = MillisecondsSince(clock);
  if (dialogs.MessageCount() > 0 || document.Modified()) {
    std::fprintf(stderr, "editor_with_largest_matrix: %s was not saved\n", argv[1]);
    return 1;
  }

  QString extra_figures;
  if (with_coding_window) {
    kletko::RunEvents(settle_ms / 4);
    const std::optional<double> coding_ms = ShowCodingWindow(document, window);
    if (!coding_ms) {
      std::fprintf(stderr, "editor_with_largest_matrix: the coding window was never painted\n");
      return 1;
    }
    extra_figures = QStringLiteral("\"coding_window_ms\": %1, ").arg(*coding_ms, 0, 'f', 3);
  }
  if (with_overview) {
    window.RunCommand(kletko::MainCommand::Overview);
    kletko::RunEvents(settle_ms);
    constexpr int kIdleMs = 10000;
    const double cpu_before = kletko::CpuMilliseconds();
    kletko::RunEvents(kIdleMs);
    const double percent = (kletko::CpuMilliseconds() - cpu_before) * 100 / kIdleMs;
    extra_figures = QStringLiteral("\"idle_cpu_percent\": %1, ").arg(percent, 0, 'f', 3);
  }
  kletko::RunEvents(settle_ms);

  std::printf("{\"open_ms\": %.3f, \"save_ms\": %.3f, %s\"peak_kib\": %ld}\n", open_ms, save_ms,
              extra_figures.toUtf8().constData(), kletko::PeakResidentKib());
  return 0;
}
