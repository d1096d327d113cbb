// The main thread's share of a recovery copy of the largest matrix: the snapshot of its bytes,
// next to one plain copy of as many bytes as the reference.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstring>
#include <memory>

#include "largest_matrix.h"
#include "recovery_copy.h"

namespace kletko {
namespace {

const Document& Largest() {
  static const std::unique_ptr<Document> document = [] {
    auto made = std::make_unique<Document>();
    MakeLargestMatrix(*made);
    return made;
  }();
  return *document;
}

void BM_SnapshotOfLargestMatrix(benchmark::State& state) {
  const Document& document = Largest();
  for (auto _ : state) {
    RecoveryCopy copy = SnapshotOf(document);
    benchmark::DoNotOptimize(copy.matrix.constData());
  }
}
BENCHMARK(BM_SnapshotOfLargestMatrix)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SnapshotOfLargestMatrix_Reference(benchmark::State& state) {
  const Document& document = Largest();
  const qsizetype size = kLargestCellCount + kShapeBlockSize + 14;
  for (auto _ : state) {
    QByteArray bytes(size, Qt::Uninitialized);
    std::memcpy(bytes.data(), document.Cells().Row(1, 1), kLargestCellCount);
    benchmark::DoNotOptimize(bytes.constData());
  }
}
BENCHMARK(BM_SnapshotOfLargestMatrix_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kletko
