// The counts of every code of the largest matrix (1000 x 1000 x 3, random codes): counted from
// nothing, as when the codes window opens; followed after a fill of a whole layer and after a
// paint stroke of 50 cells; and a find over a 1000 x 1000 layer whose only cell of the code is
// the last one.
#include <benchmark/benchmark.h>

#include <random>

#include "area_operations.h"
#include "capacity.h"
#include "code_counts.h"
#include "code_find.h"

namespace kletko {
namespace {

struct Largest {
  Largest() {
    MatrixGeometry& geometry = document.Geometry();
    geometry.SetWidth(kMaxColumns);
    geometry.SetHeight(kMaxRows);
    geometry.SetLayerCount(kMaxLayers);
    std::mt19937 random(17);
    std::vector<uint8_t> row(kMaxColumns);
    for (int layer = 1; layer <= kMaxLayers; ++layer) {
      for (int r = 1; r <= kMaxRows; ++r) {
        for (uint8_t& code : row)
          code = static_cast<uint8_t>(random());
        document.SetRow(r, layer, row.data(), kMaxColumns);
      }
    }
  }

  Document document;
};

void BM_CountEveryCodeFromNothing(benchmark::State& state) {
  Largest scene;
  for (auto _ : state) {
    CodeCounts counts;
    counts.Follow(scene.document);
    benchmark::DoNotOptimize(counts.OfLayer(1)[0]);
  }
}
BENCHMARK(BM_CountEveryCodeFromNothing)->Unit(benchmark::kMillisecond);

void BM_CountsAfterWholeLayerFill(benchmark::State& state) {
  Largest scene;
  CodeCounts counts;
  counts.Follow(scene.document);
  uint8_t code = 1;
  for (auto _ : state) {
    state.PauseTiming();
    FillRectangle(scene.document, 2, {1, 1, kMaxColumns, kMaxRows}, code++);
    state.ResumeTiming();
    counts.Follow(scene.document);
  }
  if (counts.FullRecounts() != 1)
    state.SkipWithError("a fill was counted anew");
}
BENCHMARK(BM_CountsAfterWholeLayerFill)->Unit(benchmark::kMillisecond);

void BM_CountsAfterStrokeOf50Cells(benchmark::State& state) {
  Largest scene;
  CodeCounts counts;
  counts.Follow(scene.document);
  int next = 0;
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i, ++next) {
      scene.document.SetCell(next % 900 + 50, next / 900 % 900 + 50, 1,
                             static_cast<uint8_t>(next * 7));
    }
    counts.Follow(scene.document);
  }
  if (counts.FullRecounts() != 1)
    state.SkipWithError("a stroke was counted anew");
}
BENCHMARK(BM_CountsAfterStrokeOf50Cells)->Unit(benchmark::kMicrosecond);

void BM_FindTheOnlyCellAtTheEnd(benchmark::State& state) {
  Document document;
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(kMaxColumns);
  geometry.SetHeight(kMaxRows);
  document.SetCell(kMaxColumns, kMaxRows, 1, 1);
  for (auto _ : state) {
    const auto found = FindCode(document, 1, 1, {1, 1}, FindDirection::Forward);
    if (!found || found->column != kMaxColumns)
      state.SkipWithError("the last cell was not found");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindTheOnlyCellAtTheEnd)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kletko
