// The undo history's costs: recording a stroke against painting it plainly, undoing a stroke
// over a whole 1000 x 1000 layer, and the heap that 10 000 small strokes keep.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "document.h"
#include "history.h"
#include "stroke_recorder.h"

namespace kletko {
namespace {

constexpr int kStrokeCells = 1000;

// A 1000 x 1000 matrix, one layer.
void MakeLargest(Document& document) {
  document.Geometry().SetWidth(kMaxColumns);
  document.Geometry().SetHeight(kMaxRows);
}

// A left drag along row `row` over `cells` cells, one move per cell.
void Drag(CellEditing& editing, int row, int cells) {
  editing.Press(kLeftButton, 0.5, row - 0.5);
  for (int x = 1; x < cells; ++x)
    editing.Move(kLeftButton, x + 0.5, row - 0.5);
  editing.Release();
}

void BM_StrokeWithoutHistory(benchmark::State& state) {
  Document document;
  MakeLargest(document);
  CellEditing editing(document);
  uint8_t code = 1;
  for (auto _ : state) {
    document.SetSelectedCode(code);
    Drag(editing, 1, kStrokeCells);
    code = code == 1 ? 2 : 1;  // every cell changes every time
  }
  state.SetItemsProcessed(state.iterations() * kStrokeCells);
}
BENCHMARK(BM_StrokeWithoutHistory);

// Recording, pushing and undoing, all timed: the whole round a user makes with Ctrl+Z.
void BM_StrokeRecordedAndUndone(benchmark::State& state) {
  Document document;
  MakeLargest(document);
  CellEditing editing(document);
  StrokeRecorder recorder(editing);
  History history(document);
  document.SetSelectedCode(1);
  for (auto _ : state) {
    recorder.Begin();
    Drag(editing, 1, kStrokeCells);
    history.Push(recorder.Finish());
    history.Undo();
  }
  state.SetItemsProcessed(state.iterations() * kStrokeCells);
}
BENCHMARK(BM_StrokeRecordedAndUndone);

// Undo of one stroke that changed every cell of a 1000 x 1000 layer; the redo between two
// undos is not timed.
void BM_UndoWholeLayerStroke(benchmark::State& state) {
  Document document;
  MakeLargest(document);
  CellEditing editing(document);
  StrokeRecorder recorder(editing);
  History history(document);
  document.SetSelectedCode(9);
  recorder.Begin();
  for (int row = 1; row <= kMaxRows; ++row)
    Drag(editing, row, kMaxColumns);
  history.Push(recorder.Finish());
  for (auto _ : state) {
    history.Undo();
    state.PauseTiming();
    history.Redo();
    state.ResumeTiming();
  }
  state.counters["history_MB"] = static_cast<double>(history.Bytes()) / 1e6;
}
BENCHMARK(BM_UndoWholeLayerStroke)->Unit(benchmark::kMillisecond);

// The heap that the history holds after 10 000 strokes of 50 cells each, measured from the
// allocator, not from the history's own count.
void BM_HistoryMemory10000Strokes(benchmark::State& state) {
  for (auto _ : state) {
    Document document;
    MakeLargest(document);
    CellEditing editing(document);
    StrokeRecorder recorder(editing);
    const size_t heap_before = mallinfo2().uordblks;
    auto history = std::make_unique<History>(document);
    for (int stroke = 0; stroke < 10000; ++stroke) {
      // Each row is painted once with each code, so every stroke changes its 50 cells.
      document.SetSelectedCode(static_cast<uint8_t>(1 + stroke / kMaxRows % 2));
      recorder.Begin();
      Drag(editing, 1 + stroke % kMaxRows, 50);
      history->Push(recorder.Finish());
    }
    const size_t heap_after = mallinfo2().uordblks;
    state.counters["heap_MB"] = static_cast<double>(heap_after - heap_before) / 1e6;
    state.counters["counted_MB"] = static_cast<double>(history->Bytes()) / 1e6;
    state.counters["steps"] = history->Count();
  }
}
BENCHMARK(BM_HistoryMemory10000Strokes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kletko
