// Rules on a 1000 x 1000 level of rooms: walls (code 1) around rooms of floor (0) strewn with
// the codes 2..99. "50 rules" are 49 rules of 3 x 3, each on its own centre code and asking two
// or three neighbours, and one blob that forms the walls; "500 rules" are rules of 3 x 3 to
// 9 x 9 on the codes 2..99, five to eight cells of each asked for (wall, not wall or a range).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <random>

#include "area_operations.h"
#include "capacity.h"
#include "rules_apply.h"
#include "rules_reader.h"
#include "rules_run_step.h"

namespace kletko {
namespace {

constexpr int kSide = kMaxColumns;

void MakeRooms(Document& document) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(kSide);
  geometry.SetHeight(kSide);
  geometry.SetLayerCount(kMaxLayers);
  std::mt19937 random(23);
  std::vector<uint8_t> row(kSide);
  for (int r = 1; r <= kSide; ++r) {
    for (int c = 1; c <= kSide; ++c) {
      const bool wall = (r % 17 == 0 && c % 23 != 11) || (c % 23 == 0 && r % 17 != 8);
      row[c - 1] = wall ? 1 : (random() % 10 < 3 ? static_cast<uint8_t>(2 + random() % 98) : 0);
    }
    document.SetRow(r, 1, row.data(), kSide);
  }
}

QByteArray FiftyRules() {
  QByteArray text = "seed 5\nset WALL = 1 16..62\nset FLOOR = 0 2..15\n";
  const char* asks[] = {"WALL", "FLOOR", "2..9", "!0"};
  for (int i = 0; i < 49; ++i) {
    text += "rule r" + QByteArray::number(i) + "\n";
    text += QByteArray("* ") + asks[i % 4] + " *\n";
    text += QByteArray(asks[(i + 1) % 4]) + " " + QByteArray::number(2 + i) + " *\n";
    text += QByteArray("* ") + (i % 2 == 0 ? "*" : asks[(i + 2) % 4]) + " *\n";
    text += "-> " + QByteArray::number(100 + i) + (i % 3 == 0 ? " chance 50%" : "") + "\n";
  }
  text += "blob WALL -> 16\n";
  return text;
}

QByteArray FiveHundredRules() {
  QByteArray text = "seed 9\nset WALL = 1\n";
  std::mt19937 random(31);
  for (int i = 0; i < 500; ++i) {
    const int side = 3 + 2 * (i % 4);
    std::vector<QByteArray> cells(static_cast<size_t>(side * side), "*");
    const int asked = 5 + static_cast<int>(random() % 4);
    for (int k = 0; k < asked; ++k) {
      const int first = static_cast<int>(random() % 100);
      const unsigned kind = random() % 3;
      cells[random() % cells.size()] =
          kind == 0   ? QByteArray("WALL")
          : kind == 1 ? QByteArray("!WALL")
                      : QByteArray::number(first) + ".." + QByteArray::number(first + 30);
    }
    cells[static_cast<size_t>(side * side / 2)] = QByteArray::number(2 + i % 98);
    text += "rule r" + QByteArray::number(i) + "\n";
    for (int r = 0; r < side; ++r) {
      for (int c = 0; c < side; ++c)
        text += cells[static_cast<size_t>(r * side + c)] + (c + 1 < side ? " " : "\n");
    }
    text += "-> " + QByteArray::number(100 + i % 150) + ":2 " + QByteArray::number(i % 90) + ":1\n";
  }
  return text;
}

RuleSet Compile(const QByteArray& text, benchmark::State& state) {
  RulesRead read = ReadRules(text);
  if (read.error) {
    state.SkipWithError("the rules were refused");
    return {};
  }
  return std::move(*read.rules);
}

// A level of rooms and a copy of its first layer, put back before each run.
struct Scene {
  Scene() {
    MakeRooms(document);
    for (int r = 1; r <= kSide; ++r) {
      const uint8_t* row = document.Cells().Row(r, 1);
      pristine.insert(pristine.end(), row, row + kSide);
    }
  }
  void Restore() {
    for (int r = 1; r <= kSide; ++r)
      document.SetRow(r, 1, pristine.data() + static_cast<size_t>(r - 1) * kSide, kSide);
  }

  Document document;
  std::vector<uint8_t> pristine;
};

void WholeLayer(benchmark::State& state, const QByteArray& text) {
  Scene scene;
  const RuleSet rules = Compile(text, state);
  long long changed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Restore();
    state.ResumeTiming();
    changed = ApplyRulesToLevel(scene.document, rules).changed_cells;
  }
  state.counters["changed_cells"] = static_cast<double>(changed);
}

void BM_RulesWholeLayer50Rules(benchmark::State& state) {
  WholeLayer(state, FiftyRules());
}
BENCHMARK(BM_RulesWholeLayer50Rules)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RulesWholeLayer500Rules(benchmark::State& state) {
  WholeLayer(state, FiveHundredRules());
}
BENCHMARK(BM_RulesWholeLayer500Rules)->Unit(benchmark::kMillisecond)->UseRealTime();

// 50 cells painted one by one along a row, each followed by its re-forming, as a drag does.
void BM_RulesStrokeOf50Cells(benchmark::State& state) {
  Scene scene;
  const RuleSet rules = Compile(FiftyRules(), state);
  ApplyRulesToLevel(scene.document, rules);
  RulesWorkspace workspace;
  uint8_t code = 1;
  for (auto _ : state) {
    for (int column = 400; column < 450; ++column) {
      scene.document.SetCell(column, 500, 1, code);
      ApplyRulesAround(scene.document, rules, {{1, {column, 500, 1, 1}}}, workspace);
    }
    code = code == 1 ? 0 : 1;
  }
}
BENCHMARK(BM_RulesStrokeOf50Cells)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fill of the whole layer, alternately with wall and floor, and the re-forming of its area.
void BM_RulesWholeLayerFill(benchmark::State& state) {
  Scene scene;
  const RuleSet rules = Compile(FiftyRules(), state);
  RulesWorkspace workspace;
  uint8_t code = 1;
  for (auto _ : state) {
    std::optional<CellPatch> patch = FillRectangle(scene.document, 1, {1, 1, kSide, kSide}, code);
    if (patch)
      ApplyRulesAround(scene.document, rules, {{1, patch->Bounds()}}, workspace);
    code = code == 1 ? 0 : 1;
  }
}
BENCHMARK(BM_RulesWholeLayerFill)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RulesRead500Rules(benchmark::State& state) {
  const QByteArray text = FiveHundredRules();
  for (auto _ : state) {
    RulesRead read = ReadRules(text);
    benchmark::DoNotOptimize(read.rules);
  }
  state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_RulesRead500Rules)->Unit(benchmark::kMillisecond)->UseRealTime();

// The undo step of a whole-level run of the 50 rules, with the run: its memory per changed
// cell.
void BM_RulesWholeLevelUndoStep(benchmark::State& state) {
  Scene scene;
  const auto rules = std::make_shared<const RuleSet>(Compile(FiftyRules(), state));
  double bytes_per_cell = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Restore();
    state.ResumeTiming();
    const RulesRunRecord run = RunRulesOverLevel(scene.document, rules);
    bytes_per_cell = run.step && run.changed_cells > 0
                         ? static_cast<double>(run.step->Bytes()) / run.changed_cells
                         : 0;
  }
  state.counters["bytes_per_changed_cell"] = bytes_per_cell;
}
BENCHMARK(BM_RulesWholeLevelUndoStep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kletko
