// Blocks of 1000 x 1000 cells: Copy with all its clipboard forms made, and the digit text of a
// layer read back into a block next to a memchr over the same text (named *_Reference).
#include <benchmark/benchmark.h>

#include <QMimeData>
#include <cstring>

#include "block_clipboard.h"
#include "block_clipboard_data.h"
#include "busy_scene.h"
#include "cell_block.h"
#include "field_painting.h"
#include "floating_block_painting.h"
#include "largest_matrix.h"
#include "text_coding.h"

namespace kletko {
namespace {

const QRect kWholeLayer(1, 1, kMaxColumns, kMaxRows);

const Document& Largest() {
  static auto* document = [] {
    auto* made = new Document;
    MakeLargestMatrix(*made);
    return made;
  }();
  return *document;
}

// What Copy does with a selection of the whole matrix: the block out of the document and the
// clipboard's content in every form it takes at that size.
void CopyLayers(benchmark::State& state, int layer_count) {
  const Document& document = Largest();
  for (auto _ : state) {
    const CellBlock block = CopyBlock(document, kWholeLayer, 1, layer_count);
    std::unique_ptr<QMimeData> data = MakeBlockClipboardData(block, document.Symbols());
    benchmark::DoNotOptimize(data.get());
  }
  state.counters["cells"] = double{kMaxColumns} * kMaxRows * layer_count;
}

void BM_CopyOneLayer(benchmark::State& state) {
  CopyLayers(state, 1);
}
BENCHMARK(BM_CopyOneLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyThreeLayers(benchmark::State& state) {
  CopyLayers(state, 3);
}
BENCHMARK(BM_CopyThreeLayers)->Unit(benchmark::kMillisecond)->UseRealTime();

// The digit text of the first layer as another program puts it on the clipboard: text alone.
const QMimeData& DigitTextOfOneLayer() {
  static auto* data = [] {
    auto* made = new QMimeData;
    made->setData(QStringLiteral("text/plain"),
                  BuildDigitCoding(CopyBlock(Largest(), kWholeLayer, 1, 1)));
    return made;
  }();
  return *data;
}

// From the clipboard's content to the block, as Paste reads it: the text decoded and parsed.
void BM_ReadDigitTextOfOneLayer(benchmark::State& state) {
  const QMimeData& data = DigitTextOfOneLayer();
  for (auto _ : state) {
    const ClipboardBlock read = ReadClipboardBlock(&data);
    if (!read.block || read.block->Width() != kMaxColumns) {
      state.SkipWithError("the digit text was not read back as a 1000 x 1000 block");
      break;
    }
    benchmark::DoNotOptimize(read.block->Codes().data());
  }
  state.counters["text_bytes"] =
      static_cast<double>(data.data(QStringLiteral("text/plain")).size());
}
BENCHMARK(BM_ReadDigitTextOfOneLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

// memchr for a byte the text does not hold: one look at every byte of the same text.
void BM_ReadDigitTextOfOneLayer_Reference(benchmark::State& state) {
  const QByteArray text = DigitTextOfOneLayer().data(QStringLiteral("text/plain"));
  for (auto _ : state) {
    const void* found = std::memchr(text.constData(), '\0', static_cast<size_t>(text.size()));
    benchmark::DoNotOptimize(found);
  }
  state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadDigitTextOfOneLayer_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

// The field at its largest view (40 x 30 cells of busy symbols, as in the render benchmarks).
constexpr QSize kFieldSize(626, 628);
constexpr QRgb kWorkspace = qRgb(171, 171, 171);

const Document& BusyDocument() {
  static auto* document = [] {
    auto* made = new Document;
    MakeBusyField(*made);
    return made;
  }();
  return *document;
}

// A repaint while a block of 40 x 30 busy cells floats over the whole view: the field, then the
// block mixed into it. The painter lives on between repaints, as the window's does.
void BM_PaintFieldWithFloatingBlock(benchmark::State& state) {
  const Document& document = BusyDocument();
  const MatrixGeometry& geometry = document.Geometry();
  const CellBlock block = CopyBlock(document, QRect(51, 61, 40, 30), 1, 1);
  const CellPosition at{geometry.FirstColumn(), geometry.FirstRow()};
  DrawingSurface field(kFieldSize, 1, kWorkspace);
  FloatingBlockPainter painter;
  for (auto _ : state) {
    PaintField(document, field);
    painter.Paint(field, geometry, block, at, document.Symbols());
    benchmark::DoNotOptimize(field.Image().constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintFieldWithFloatingBlock)->Unit(benchmark::kMicrosecond);

void BM_PaintFieldWithFloatingBlock_Reference(benchmark::State& state) {
  const Document& document = BusyDocument();
  DrawingSurface field(kFieldSize, 1, kWorkspace);
  for (auto _ : state) {
    PaintField(document, field);
    benchmark::DoNotOptimize(field.Image().constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintFieldWithFloatingBlock_Reference)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kletko
