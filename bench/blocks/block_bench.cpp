// Blocks of 1000 x 1000 cells: Copy with all its clipboard forms made (also into the C source the
// block was pasted from), and a layer's digit text and C source read back into a block, the
// digit text next to a memchr over the same text (named *_Reference).
#include <benchmark/benchmark.h>

#include <QMimeData>
#include <cstring>

#include "block_clipboard.h"
#include "block_clipboard_data.h"
#include "block_operations.h"
#include "busy_scene.h"
#include "cell_block.h"
#include "field_painting.h"
#include "floating_block_painting.h"
#include "history.h"
#include "largest_matrix.h"
#include "patch_step.h"
#include "source_text_memory.h"
#include "text_coding.h"

namespace kletko {
namespace {

const CellRect kWholeLayer{1, 1, kMaxColumns, kMaxRows};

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

// A layer as a handheld game's C source keeps it: hexadecimal, a /* row */ comment before
// every row, each row in braces, the declaration around.
QByteArray HexCSource(const CellBlock& block) {
  QByteArray text =
      "#include <stdint.h>\n\n// The largest level.\nconst uint8_t level[1000][1000] = {\n";
  static const char kHex[] = "0123456789ABCDEF";
  for (int y = 0; y < block.Height(); ++y) {
    text += "  /* row " + QByteArray::number(y) + " */ {";
    const uint8_t* cells = block.Row(y, 0);
    for (int x = 0; x < block.Width(); ++x) {
      const char number[] = {'0', 'x', kHex[cells[x] >> 4], kHex[cells[x] & 15]};
      text.append(number, 4);
      text += x + 1 < block.Width() ? ", " : "},\n";
    }
  }
  return text + "};\n";
}

const QMimeData& HexCSourceOfOneLayer() {
  static auto* data = [] {
    auto* made = new QMimeData;
    made->setData(QStringLiteral("text/plain"),
                  HexCSource(CopyBlock(Largest(), kWholeLayer, 1, 1)));
    return made;
  }();
  return *data;
}

// Paste of the layer's C source: the table found among its declaration, comments and braces,
// read into a block, its template kept.
void BM_ReadHexCSourceOfOneLayer(benchmark::State& state) {
  const QMimeData& data = HexCSourceOfOneLayer();
  for (auto _ : state) {
    const ClipboardBlock read = ReadClipboardBlock(&data);
    if (!read.block || read.block->Width() != kMaxColumns || !read.source) {
      state.SkipWithError("the C source was not read as a 1000 x 1000 block");
      break;
    }
    benchmark::DoNotOptimize(read.block->Codes().data());
  }
  state.counters["text_bytes"] =
      static_cast<double>(data.data(QStringLiteral("text/plain")).size());
}
BENCHMARK(BM_ReadHexCSourceOfOneLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

// `code` in notation `kind` of a thousand: seven prefixes and letter cases, ten suffixes and up
// to 14 leading zeros, short enough for the whole table to stay within what Paste reads.
QByteArray Notation(int code, int kind) {
  static const char* const kPrefixes[] = {"0x", "0x", "0X", "0X", "0", "0b", "0B"};
  static const int kBases[] = {16, 16, 16, 16, 8, 2, 2};
  static const char* const kSuffixes[] = {"", "u", "U", "l", "L", "ul", "UL", "ull", "ULL", "lu"};
  const int prefix = kind % 7;
  QByteArray digits = QByteArray::number(code, kBases[prefix]);
  if (prefix == 1 || prefix == 3)
    digits = digits.toUpper();
  return kPrefixes[prefix] + QByteArray(kind / 70, '0') + digits + kSuffixes[kind / 7 % 10];
}

const QMimeData& NotationsSource() {
  static auto* data = [] {
    QByteArray text = "const unsigned long level[1000][1000] = {\n";
    for (int row = 0; row < kMaxRows; ++row) {
      text += "  {";
      for (int column = 0; column < kMaxColumns; ++column) {
        text += Notation((row * 7 + column) % 256, (row * kMaxColumns + column) % 1000);
        text += column + 1 < kMaxColumns ? "," : "},\n";
      }
    }
    text += "};\n";
    auto* made = new QMimeData;
    made->setData(QStringLiteral("text/plain"), text);
    return made;
  }();
  return *data;
}

enum class Edit { OneCellInEveryRow, EveryCell };

// A matrix of one 1000 x 1000 layer pasted from its C source in place, then edited: Copy of the
// whole layer gives the source back with the changed numbers (or, with `plain`, the copy form
// of the same block).
void CopyOfPastedSource(benchmark::State& state, Edit edit, bool plain,
                        const QMimeData& pasted = HexCSourceOfOneLayer()) {
  const ClipboardBlock read = ReadClipboardBlock(&pasted);
  if (!read.block || !read.source) {
    state.SkipWithError("the source was not read as a block");
    return;
  }
  Document document;
  document.Geometry().SetWidth(kMaxColumns);
  document.Geometry().SetHeight(kMaxRows);
  PlaceBlock(document, *read.block, {1, 1}, 1);
  PastedTextMemory memory;
  memory.Pasted(read.source);
  memory.Placed(*read.block, {1, 1}, 1);
  const int columns = edit == Edit::EveryCell ? kMaxColumns : 1;
  for (int row = 1; row <= kMaxRows; ++row) {
    for (int column = 1; column <= columns; ++column)
      document.SetCell(column, row, 1,
                       static_cast<uint8_t>(document.Cells().At(column, row, 1) + 1));
  }
  size_t bytes = 0;
  for (auto _ : state) {
    const CellBlock block = CopyBlock(document, kWholeLayer, 1, 1);
    const std::optional<QByteArray> source =
        plain ? std::nullopt : memory.TextFor(block, kWholeLayer, 1, 1);
    if (!plain && !source) {
      state.SkipWithError("the remembered source was not written");
      break;
    }
    std::unique_ptr<QMimeData> data =
        MakeBlockClipboardData(block, document.Symbols(), source.value_or(QByteArray()));
    bytes = static_cast<size_t>(data->data(QStringLiteral("text/plain")).size());
    benchmark::DoNotOptimize(data.get());
  }
  state.counters["text_bytes"] = static_cast<double>(bytes);
}

void BM_CopyInSourceFormOneCellChangedInEveryRow(benchmark::State& state) {
  CopyOfPastedSource(state, Edit::OneCellInEveryRow, false);
}
BENCHMARK(BM_CopyInSourceFormOneCellChangedInEveryRow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_CopyInSourceFormEveryCellChanged(benchmark::State& state) {
  CopyOfPastedSource(state, Edit::EveryCell, false);
}
BENCHMARK(BM_CopyInSourceFormEveryCellChanged)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same into a source whose numbers are written in a thousand notations.
void BM_CopyInSourceFormThousandNotations(benchmark::State& state) {
  CopyOfPastedSource(state, Edit::OneCellInEveryRow, false, NotationsSource());
}
BENCHMARK(BM_CopyInSourceFormThousandNotations)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyInSourceFormThousandNotationsEveryCellChanged(benchmark::State& state) {
  CopyOfPastedSource(state, Edit::EveryCell, false, NotationsSource());
}
BENCHMARK(BM_CopyInSourceFormThousandNotationsEveryCellChanged)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_CopyInSourceForm_Reference(benchmark::State& state) {
  CopyOfPastedSource(state, Edit::OneCellInEveryRow, true);
}
BENCHMARK(BM_CopyInSourceForm_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 1000 x 1000 one-layer matrix whose cells differ from their neighbours, and two blocks of
// its size that differ from it and from each other in every cell.
struct LayerScene {
  Document document;
  CellBlock first{kMaxColumns, kMaxRows, 1};
  CellBlock second{kMaxColumns, kMaxRows, 1};

  LayerScene() {
    document.Geometry().SetWidth(kMaxColumns);
    document.Geometry().SetHeight(kMaxRows);
    for (int row = 1; row <= kMaxRows; ++row) {
      for (int column = 1; column <= kMaxColumns; ++column) {
        const auto code = static_cast<uint8_t>(column * 7 + row * 13);
        document.SetCell(column, row, 1, code);
        first.Set(column - 1, row - 1, 0, static_cast<uint8_t>(code + 1));
        second.Set(column - 1, row - 1, 0, static_cast<uint8_t>(code + 2));
      }
    }
  }
};

// Placing a whole-layer block and recording its step, each placement changing every cell.
void BM_PlaceBlock(benchmark::State& state) {
  LayerScene scene;
  History history(scene.document);
  bool first = true;
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<CellPatch> patches =
        PlaceBlock(scene.document, first ? scene.first : scene.second, {1, 1}, 1);
    std::unique_ptr<HistoryStep> step = MakePatchStep(std::move(patches));
    bytes = step->Bytes();
    history.Push(std::move(step));
    first = !first;
  }
  state.counters["step_bytes_per_cell"] = static_cast<double>(bytes) / (kMaxColumns * kMaxRows);
}
BENCHMARK(BM_PlaceBlock)->Unit(benchmark::kMillisecond)->UseRealTime();

// Moving a selection of the whole layer by one cell and recording its step; the moves go right
// and left in turn, so every one changes nearly every cell.
void BM_MoveWholeLayerByOneCell(benchmark::State& state) {
  LayerScene scene;
  History history(scene.document);
  const CellRect whole{1, 1, kMaxColumns, kMaxRows};
  bool right = true;
  size_t bytes = 0;
  size_t changed = 0;
  for (auto _ : state) {
    std::optional<CellPatch> patch = MoveCells(scene.document, 1, whole, {right ? 2 : 0, 1}, false);
    changed = patch ? patch->ChangedCount() : 0;
    std::vector<CellPatch> patches;
    if (patch)
      patches.push_back(std::move(*patch));
    std::unique_ptr<HistoryStep> step = MakePatchStep(std::move(patches));
    bytes = step ? step->Bytes() : 0;
    history.Push(std::move(step));
    right = !right;
  }
  state.counters["step_bytes_per_cell"] =
      changed == 0 ? 0.0 : static_cast<double>(bytes) / static_cast<double>(changed);
}
BENCHMARK(BM_MoveWholeLayerByOneCell)->Unit(benchmark::kMillisecond)->UseRealTime();

enum class Change { Place, Move };
enum class Direction { Undo, Redo };

// One recorded step of the given change, undone or redone; the other direction runs untimed.
void UndoOrRedo(benchmark::State& state, Change change, Direction direction) {
  LayerScene scene;
  History history(scene.document);
  std::vector<CellPatch> patches;
  if (change == Change::Place) {
    patches = PlaceBlock(scene.document, scene.first, {1, 1}, 1);
  } else if (std::optional<CellPatch> patch = MoveCells(
                 scene.document, 1, CellRect{1, 1, kMaxColumns, kMaxRows}, {2, 1}, false)) {
    patches.push_back(std::move(*patch));
  }
  history.Push(MakePatchStep(std::move(patches)));
  for (auto _ : state) {
    if (direction == Direction::Undo) {
      history.Undo();
      state.PauseTiming();
      history.Redo();
      state.ResumeTiming();
    } else {
      state.PauseTiming();
      history.Undo();
      state.ResumeTiming();
      history.Redo();
    }
  }
}

void BM_UndoPlaceBlock(benchmark::State& state) {
  UndoOrRedo(state, Change::Place, Direction::Undo);
}
BENCHMARK(BM_UndoPlaceBlock)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RedoPlaceBlock(benchmark::State& state) {
  UndoOrRedo(state, Change::Place, Direction::Redo);
}
BENCHMARK(BM_RedoPlaceBlock)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndoMoveWholeLayer(benchmark::State& state) {
  UndoOrRedo(state, Change::Move, Direction::Undo);
}
BENCHMARK(BM_UndoMoveWholeLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RedoMoveWholeLayer(benchmark::State& state) {
  UndoOrRedo(state, Change::Move, Direction::Redo);
}
BENCHMARK(BM_RedoMoveWholeLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  const CellBlock block = CopyBlock(document, CellRect{51, 61, 40, 30}, 1, 1);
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
