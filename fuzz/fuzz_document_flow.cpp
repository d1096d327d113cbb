// A whole session on any input: Open of a matrix file and the load of a symbol file through the
// scripted dialogs, then both text codings, the field painting and Save As with the file read
// back. Each step must end, keep the geometry within the store, change nothing when it is
// refused, and leave exactly what the files hold when it succeeds.
#include <QFile>
#include <algorithm>
#include <array>

#include "capacity.h"
#include "file_commands.h"
#include "flow_checks.h"
#include "flow_input.h"
#include "fuzz_support.h"
#include "symbol_commands.h"
#include "texts.h"

using namespace kletko;
using namespace kletko::fuzz;

namespace {

struct Paths {
  QString matrix = ScratchPath("open.mtx");
  QString symbols = ScratchPath("load.tls");
  QString before = ScratchPath("before.mtx");  // the save that the discard question runs
  QString saved = ScratchPath("saved.mtx");
};

// Cells set before the loads, at the corners of the store and just outside the start-up
// matrix: an open keeps those outside its dimensions and overwrites those inside.
struct Sentinel {
  int column, row, layer;
  uint8_t value;
};
constexpr std::array<Sentinel, 5> kSentinels{{
    {1, 1, 1, 0x11},
    {kMaxColumns, kMaxRows, kMaxLayers, 0xA5},
    {kMaxColumns, 1, 1, 0x5A},
    {1, kMaxRows, 2, 0x3C},
    {11, 11, 1, 0x77},
}};

// A large start lets the view stand far out, so that a load must pull it back; it keeps to
// under a million cells, as a document of that size costs every later step dearly.
constexpr FileHeader kLargeStart{kMaxColumns, 300, kMaxLayers};

void SetUp(Document& document, const FlowInput& input) {
  MatrixGeometry& g = document.Geometry();
  if (input.start_large) {
    g.SetWidth(kLargeStart.width);
    g.SetHeight(kLargeStart.height);
    g.SetLayerCount(kLargeStart.layer_count);
  }
  g.SetViewWidth(input.view_width);
  g.SetViewHeight(input.view_height);
  g.SetFirstColumn(input.first_column);
  g.SetFirstRow(input.first_row);
  g.SetCurrentLayer(input.current_layer);
  for (const Sentinel& s : kSentinels)
    document.SetCell(s.column, s.row, s.layer, s.value);
  if (input.with_labels) {
    for (int code = 0; code < kCodeCount; ++code) {
      Label label;
      std::copy_n(input.label_bytes.constData() + code * kLabelLength, kLabelLength, label.begin());
      document.SetLabel(code, label);
    }
  }
  document.SetModified(input.discard != DiscardScript::Unmodified);
}

// The answer to "save changes?", which Open asks only of a modified document.
Answer DiscardAnswer(DiscardScript script) {
  switch (script) {
    case DiscardScript::AnswerCancel:
      return Answer::Cancel;
    case DiscardScript::AnswerYes:
      return Answer::Yes;
    default:
      return Answer::No;
  }
}

void RequireReadError(const testing::ScriptedDialogs& ui, ReadError error) {
  Require(ShowedError(
              ui, error == ReadError::UnknownFormat ? texts::kUnknownFormat : texts::kOpenError),
          "a refused file gets its own message");
}

// The dimensions from the head bound the view position as each head byte is applied in turn.
void RequireViewFromHead(const Document& document, const QByteArray& file,
                         const DocumentSnapshot& before) {
  const MatrixGeometry& g = document.Geometry();
  CheckGeometry(g);
  Require(g.FirstColumn() <= std::max(1, int{static_cast<uint8_t>(file[9])}),
          "the width's high byte limits the first column");
  Require(g.FirstRow() <= std::max(1, int{static_cast<uint8_t>(file[11])}),
          "the height's high byte limits the first row");
  Require(g.FirstColumn() <= before.first_column && g.FirstRow() <= before.first_row &&
              g.CurrentLayer() <= before.layer,
          "a load never moves the view forward");
  Require(g.ViewWidth() == before.view_width && g.ViewHeight() == before.view_height,
          "the view size stays");
}

// Runs Open on the matrix file; returns whether the file was applied.
bool RunOpen(Document& document, const FlowInput& input, const Paths& paths) {
  testing::ScriptedDialogs ui;
  const bool asks = document.Modified();
  const Answer answer = asks ? DiscardAnswer(input.discard) : Answer::No;
  if (asks)
    ui.answers = {answer};
  if (asks && answer == Answer::Yes && document.IsUntitled()) {
    QFile::remove(paths.before);
    ui.save_names = {paths.before};
  }
  if (answer != Answer::Cancel)
    ui.open_names = {paths.matrix};

  const DocumentSnapshot before = SnapshotOf(document);
  const bool opened = OpenCommand(document, ui);
  CheckScriptFollowed(ui);
  CheckProgress(ui);
  if (answer == Answer::Cancel) {
    Require(!opened && SnapshotOf(document) == before, "Cancel changes nothing");
    return false;
  }
  DocumentSnapshot unchanged = before;
  if (asks && answer == Answer::Yes) {
    const qint64 cells = qint64{before.width} * before.height * before.layer_count;
    Require(QFile(paths.before).size() == kHeaderSize + cells + kShapeBlockSize,
            "Yes saves the changes first");
    unchanged.file_path = paths.before;
    unchanged.modified = false;
  }

  const QByteArray& file = input.matrix_file;
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.constData());
  const ExpectedRead expected = ExpectRead(FileKind::Matrix, bytes, file.size());
  if (expected.error != ReadError::None) {
    Require(!opened && SnapshotOf(document) == unchanged, "a refused file changes nothing");
    RequireReadError(ui, expected.error);
    return false;
  }
  Require(opened, "a good matrix file opens");
  RequireViewFromHead(document, file, before);
  Require(HeaderOf(document.Geometry()) == expected.dimensions, "Open takes the head's size");
  Require(
      CellBlockOf(document) == file.mid(expected.cells_at, expected.shapes_at - expected.cells_at),
      "Open takes the file's cells");
  Require(ShapeBlockOf(document) == file.mid(expected.shapes_at, kShapeBlockSize),
          "Open takes the file's shapes");
  Require(LabelBlockOf(document) == before.labels, "Open keeps the labels");
  Require(document.FilePath() == paths.matrix && !document.Modified(),
          "an opened document is titled with its file and unmodified");
  return true;
}

// Runs the symbol-file load; returns whether the file was applied.
bool RunLoadSymbols(Document& document, const FlowInput& input, const Paths& paths) {
  testing::ScriptedDialogs ui;
  ui.open_names = {paths.symbols};
  const QByteArray& file = input.symbol_file;
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.constData());
  const ExpectedRead expected = ExpectRead(FileKind::Symbol, bytes, file.size());
  const DocumentSnapshot before = SnapshotOf(document);
  const QByteArray cells_seen =
      expected.error == ReadError::None ? CellBlockOf(document, expected.dimensions) : QByteArray();

  const bool loaded = LoadSymbolFileCommand(document, ui);
  CheckScriptFollowed(ui);
  CheckProgress(ui);
  if (expected.error != ReadError::None) {
    Require(!loaded && SnapshotOf(document) == before, "a refused file changes nothing");
    RequireReadError(ui, expected.error);
    return false;
  }
  Require(loaded, "a good symbol file loads");
  RequireViewFromHead(document, file, before);
  Require(HeaderOf(document.Geometry()) == expected.dimensions, "the load takes the head's size");
  Require(CellBlockOf(document) == cells_seen, "the load changes no cell");
  Require(ShapeBlockOf(document) == file.mid(kHeaderSize, kShapeBlockSize),
          "the load takes the file's shapes");
  Require(LabelBlockOf(document) == before.labels, "the load keeps the labels");
  Require(document.FilePath() == before.file_path && document.Modified(),
          "the load keeps the path and marks the document modified");
  return true;
}

// Cells outside the opened file's dimensions keep what they held before.
void CheckSentinels(const Document& document, const QByteArray* opened_file) {
  FileHeader dims;
  if (opened_file)
    dims = DecodeFileHeader(*opened_file);
  for (const Sentinel& s : kSentinels) {
    const bool inside =
        s.column <= dims.width && s.row <= dims.height && s.layer <= dims.layer_count;
    const qint64 at = kHeaderSize +
                      ((qint64{s.layer} - 1) * dims.height + (s.row - 1)) * dims.width +
                      (s.column - 1);
    const uint8_t expected = inside ? static_cast<uint8_t>((*opened_file)[at]) : s.value;
    Require(document.Cells().At(s.column, s.row, s.layer) == expected,
            "a cell outside the opened matrix keeps its value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Paths paths;
  const FlowInput input = ParseFlowInput(data, size);
  WriteInput(paths.matrix, input.matrix_file);
  WriteInput(paths.symbols, input.symbol_file);

  Document document;
  SetUp(document, input);
  bool opened = false;
  bool loaded_after_open = false;
  if (input.symbols_first) {
    RunLoadSymbols(document, input, paths);
    opened = RunOpen(document, input, paths);
  } else {
    opened = RunOpen(document, input, paths);
    loaded_after_open = RunLoadSymbols(document, input, paths);
  }
  CheckGeometry(document.Geometry());
  CheckSentinels(document, opened ? &input.matrix_file : nullptr);

  if (CellCount(HeaderOf(document.Geometry())) <= kCodingCheckCells)
    CheckCodings(document);
  CheckFieldPainting(document, input.field_width, input.field_height,
                     input.high_density ? 1.5 : 1.0);
  const QByteArray saved = CheckSaveRoundTrip(document, paths.saved);
  if (opened && !loaded_after_open) {
    Require(saved == input.matrix_file.first(saved.size()),
            "an opened file saves again byte for byte");
  }
  CheckSentinels(document, opened ? &input.matrix_file : nullptr);
  return 0;
}
