// Rectangles, flood fills and replaces on a 1000 x 1000 layer, each recorded as one undo step
// as the main window records it; the undo and the redo of each; and the heap that one such step
// keeps for each changed cell.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <random>
#include <vector>

#include "area_operations.h"
#include "history.h"
#include "patch_step.h"

namespace kletko {
namespace {

enum Scene {
  kWholeLayer,  // flood fill of an empty layer: one region of 1 000 000 cells
  kMaze,        // flood fill of a random maze: half the cells walls, the other half one region
  kEveryThird,  // replace of a code that every third cell holds, random codes between
  kRectangle,   // rectangle over the whole layer, every cell a random code before
};

constexpr uint8_t kWall = 1;

void MakeLargest(Document& document) {
  document.Geometry().SetWidth(kMaxColumns);
  document.Geometry().SetHeight(kMaxRows);
}

// A perfect maze carved by a randomised depth-first walk: rooms on odd columns and rows, walls
// between them opened along the walk. Its corridors are one cell wide and wind through the whole
// layer, so a fill meets a short run at nearly every step.
void DrawMaze(Document& document) {
  constexpr int kRooms = kMaxColumns / 2;
  std::vector<uint8_t> cells(static_cast<size_t>(kMaxColumns) * kMaxRows, kWall);
  const auto open = [&](int column, int row) {
    cells[static_cast<size_t>(row - 1) * kMaxColumns + (column - 1)] = 0;
  };
  std::vector<bool> visited(static_cast<size_t>(kRooms) * kRooms);
  std::vector<std::pair<int, int>> stack{{0, 0}};
  visited[0] = true;
  open(1, 1);
  std::mt19937 random(2024);
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    std::pair<int, int> next[4];
    int count = 0;
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = x + dx, ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < kRooms && ny < kRooms && !visited[ny * kRooms + nx])
        next[count++] = {nx, ny};
    }
    if (count == 0) {
      stack.pop_back();
      continue;
    }
    const auto [nx, ny] = next[random() % count];
    visited[ny * kRooms + nx] = true;
    open(2 * nx + 1, 2 * ny + 1);
    open(x + nx + 1, y + ny + 1);  // the wall between the two rooms
    stack.push_back({nx, ny});
  }
  for (int row = 1; row <= kMaxRows; ++row)
    document.SetRow(row, 1, cells.data() + static_cast<size_t>(row - 1) * kMaxColumns, kMaxColumns);
}

void DrawScene(Document& document, Scene scene) {
  MakeLargest(document);
  std::mt19937 random(7);
  if (scene == kMaze) {
    DrawMaze(document);
    return;
  }
  if (scene == kWholeLayer)
    return;
  for (int row = 1; row <= kMaxRows; ++row) {
    for (int column = 1; column <= kMaxColumns; ++column) {
      const bool third = (row * kMaxColumns + column) % 3 == 0;
      const uint8_t code =
          scene == kEveryThird && third ? 12 : static_cast<uint8_t>(20 + random() % 200);
      document.SetCell(column, row, 1, code);
    }
  }
}

// The operation of a scene, recorded as one step as the main window records it.
size_t RunAndRecord(Document& document, History& history, Scene scene) {
  std::optional<CellPatch> patch;
  switch (scene) {
    case kWholeLayer:
      patch = FloodFill(document, 1, 500, 500, 3);
      break;
    case kMaze:
      patch = FloodFill(document, 1, 1, 1, 2);
      break;
    case kEveryThird:
      patch = ReplaceCode(document, 1, 12, 13);
      break;
    case kRectangle:
      patch = FillRectangle(document, 1, {1, 1, kMaxColumns, kMaxRows}, 0);
      break;
  }
  const size_t changed = patch ? patch->ChangedCount() : 0;
  std::vector<CellPatch> patches;
  if (patch)
    patches.push_back(std::move(*patch));
  history.Push(MakePatchStep(std::move(patches)));
  return changed;
}

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The operation and its recording are timed; the undo that brings the scene back for the next
// round is not.
void BM_AreaOperation(benchmark::State& state) {
  const Scene scene = static_cast<Scene>(state.range(0));
  Document document;
  DrawScene(document, scene);
  History history(document);
  size_t changed = 0;
  for (auto _ : state) {
    changed = RunAndRecord(document, history, scene);
    state.PauseTiming();
    if (changed == 0)
      state.SkipWithError("the operation changed nothing");
    history.Undo();
    state.ResumeTiming();
  }
  state.counters["changed_cells"] = static_cast<double>(changed);
}

void BM_AreaUndo(benchmark::State& state) {
  const Scene scene = static_cast<Scene>(state.range(0));
  Document document;
  DrawScene(document, scene);
  History history(document);
  const size_t heap_before = HeapInUse();
  const size_t changed = RunAndRecord(document, history, scene);
  const size_t heap_after = HeapInUse();
  for (auto _ : state) {
    history.Undo();
    state.PauseTiming();
    history.Redo();
    state.ResumeTiming();
  }
  // What the step keeps, counted by the allocator once the operation's own working memory is
  // freed, and as the history counts it against its budget.
  state.counters["heap_bytes_per_cell"] =
      static_cast<double>(heap_after - heap_before) / static_cast<double>(changed);
  state.counters["counted_bytes_per_cell"] =
      static_cast<double>(history.Bytes()) / static_cast<double>(changed);
}

void BM_AreaRedo(benchmark::State& state) {
  const Scene scene = static_cast<Scene>(state.range(0));
  Document document;
  DrawScene(document, scene);
  History history(document);
  RunAndRecord(document, history, scene);
  for (auto _ : state) {
    state.PauseTiming();
    history.Undo();
    state.ResumeTiming();
    history.Redo();
  }
}

// The least work that writes the same cells: a memset of each row of the layer.
void BM_AreaOperation_Reference(benchmark::State& state) {
  std::vector<uint8_t> cells(static_cast<size_t>(kMaxColumns) * kMaxRows);
  uint8_t code = 1;
  for (auto _ : state) {
    for (int row = 0; row < kMaxRows; ++row)
      std::memset(cells.data() + static_cast<size_t>(row) * kMaxColumns, code, kMaxColumns);
    benchmark::DoNotOptimize(cells.data());
    benchmark::ClobberMemory();
    code ^= 3;
  }
}

void Scenes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("scene");
  for (int scene : {kWholeLayer, kMaze, kEveryThird, kRectangle})
    benchmark->Arg(scene);
  benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_AreaOperation)->Apply(Scenes);
BENCHMARK(BM_AreaOperation_Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaUndo)->Apply(Scenes);
BENCHMARK(BM_AreaRedo)->Apply(Scenes);

}  // namespace
}  // namespace kletko
