// How long the text coding window takes to open on the largest matrix: from its construction
// (which builds the digit coding) until its text box has been painted once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>

#include "document.h"
#include "first_paint.h"
#include "form_coding.h"
#include "largest_matrix.h"

namespace kletko {
namespace {

constexpr int kPaintTimeoutMs = 10000;

// Created on first use, as Google Benchmark owns main(); left alive until the process ends.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "coding_window_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

const Document& LargestDocument() {
  static Document* document = [] {
    auto* made = new Document;
    MakeLargestMatrix(*made);
    return made;
  }();
  return *document;
}

void BM_OpenCodingWindowUntilFirstPaint(benchmark::State& state) {
  EnsureApplication();
  const Document& document = LargestDocument();
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    auto* window = new FormCoding(document);
    auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    FirstPaintWatch watch(text->viewport());
    window->show();
    const bool painted = watch.Wait(kPaintTimeoutMs);
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    if (!painted)
      state.SkipWithError("the coding window was never painted");

    window->close();  // deletes itself
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!painted)
      break;
  }
}
BENCHMARK(BM_OpenCodingWindowUntilFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace kletko
