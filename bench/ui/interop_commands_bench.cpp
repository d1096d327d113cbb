// Export and Import in the editor on the largest matrix, each command as the menu runs it (file
// names picked at once, no question but the one about all layers, answered "No"): the map with
// its tileset picture, the picture of layer 1 at the tool's 8 pixels a cell, and the import of the
// largest matrix's map. scripts/bench.sh holds each to the tool's whole process on the same file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "document.h"
#include "form_main.h"
#include "largest_matrix.h"
#include "picked_file_dialogs.h"
#include "tmx_document.h"

namespace kletko {
namespace {

struct Editor {
  QTemporaryDir dir;
  QSettings settings{dir.filePath(QStringLiteral("store.ini")), QSettings::IniFormat};
  Document document;
  std::unique_ptr<PickedFileDialogs> dialogs;
  std::unique_ptr<FormMain> window;

  explicit Editor(const QString& file_name) {
    dialogs = std::make_unique<PickedFileDialogs>(dir.filePath(file_name));
    window = std::make_unique<FormMain>(document, settings, dialogs.get());
    MakeLargestMatrix(document);
    document.SetModified(false);
  }
  QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

// Created on first use, as Google Benchmark owns main(); left alive until the process ends.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "interop_commands_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

// Runs the command once per iteration on files removed beforehand, so no question about
// replacing them is asked.
void RunExport(benchmark::State& state, const char* file_name,
               std::initializer_list<const char*> written) {
  EnsureApplication();
  Editor editor{QString::fromUtf8(file_name)};
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* name : written)
      QFile::remove(editor.Path(name));
    state.ResumeTiming();
    editor.window->RunCommand(MainCommand::Export);
  }
  for (const char* name : written) {
    if (!QFile::exists(editor.Path(name)))
      state.SkipWithError("nothing was written");
  }
  // Only the question about all layers is asked, and answered.
  if (editor.dialogs->MessageCount() > static_cast<int>(state.iterations()))
    state.SkipWithError("a file could not be written");
}

void BM_EditorExportTmx(benchmark::State& state) {
  RunExport(state, "largest.tmx", {"largest.tmx", "largest-symbols.png"});
}
BENCHMARK(BM_EditorExportTmx)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorExportPng(benchmark::State& state) {
  RunExport(state, "largest.png", {"largest.png"});
}
BENCHMARK(BM_EditorExportPng)->Unit(benchmark::kMillisecond)->UseRealTime();

// The map of the largest matrix, as `kletkograf-cli tmx` writes it, imported as the menu does.
void BM_EditorImportTmx(benchmark::State& state) {
  EnsureApplication();
  Editor editor(QStringLiteral("largest.tmx"));
  const std::optional<interop::TmxFiles> files =
      interop::MakeTmxFiles(editor.document, 16, editor.Path("largest.tmx"));
  QFile map(editor.Path("largest.tmx"));
  if (!files || !map.open(QIODevice::WriteOnly) || map.write(files->map) != files->map.size()) {
    state.SkipWithError("the map could not be written");
    return;
  }
  map.close();
  editor.document.ClearCells();
  for (auto _ : state)
    editor.window->RunCommand(MainCommand::Import);
  Document original;
  MakeLargestMatrix(original);
  bool same =
      editor.document.Geometry().Width() == 1000 && editor.document.Geometry().LayerCount() == 3;
  for (int layer = 1; same && layer <= 3; ++layer) {
    for (int row = 1; same && row <= 1000; row += 37) {
      for (int column = 1; same && column <= 1000; ++column)
        same = editor.document.Cells().At(column, row, layer) ==
               original.Cells().At(column, row, layer);
    }
  }
  if (!same || editor.dialogs->MessageCount() > static_cast<int>(state.iterations()))
    state.SkipWithError("the map was not imported");
}
BENCHMARK(BM_EditorImportTmx)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kletko
