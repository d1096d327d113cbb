/*
 * Owns the cells, symbols, geometry, selected code, file path and modified flag, and takes every
 * write through its setters. Writes to cells, shapes, labels and the selection raise
 * change_count_. Cell writes also log the area they touched in changed_areas_, and shape writes
 * also raise shapes_change_count_, so readers can tell from the counts what to look at again. The
 * path and the modified flag move no count.
 */
#include "document.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "texts.h"

namespace kletko {

namespace {

// The longest stroke whose undo or redo names its cells one by one.
constexpr size_t kCellsListedOneByOne = 64;

}  // namespace

Document::Document() : file_path_(QString::fromUtf8(texts::kUntitledPath)) {
  geometry_.ResetToStartUp();
}

void Document::SetSelectedCode(uint8_t code) {
  if (code == selected_code_)
    return;
  selected_code_ = code;
  ++change_count_;
  emit SelectedCodeChanged();
}

void Document::SetFilePath(const QString& path) {
  file_path_ = path;
}

bool Document::IsUntitled() const {
  return file_path_ == QLatin1String(texts::kUntitledPath);
}

void Document::SetModified(bool modified) {
  modified_ = modified;
}

// An untitled document shows the title alone, even while modified.
QString Document::CaptionText() const {
  QString caption = QString::fromUtf8(texts::kProgramTitle);
  if (IsUntitled())
    return caption;
  caption += QString::fromUtf8(texts::kCaptionSeparator) + file_path_;
  if (modified_)
    caption += QString::fromUtf8(texts::kModifiedMark);
  return caption;
}

bool Document::SetCell(int column, int row, int layer, uint8_t code) {
  // Writing a code the cell already holds logs nothing and leaves the count as it is.
  if (cells_.At(column, row, layer) == code)
    return false;
  cells_.Set(column, row, layer, code);
  changed_areas_.Add(layer, {column, row, 1, 1});
  ++change_count_;
  return true;
}

void Document::SetRow(int row, int layer, const uint8_t* codes, int count) {
  // Unlike SetCell, a row counts as changed even when its codes are the same; the clamped count
  // bounds both the copy and the logged area.
  std::memcpy(cells_.Row(row, layer), codes,
              static_cast<size_t>(std::clamp(count, 0, kMaxColumns)));
  changed_areas_.Add(layer, {1, row, std::clamp(count, 0, kMaxColumns), 1});
  ++change_count_;
}

bool Document::SetShapes(int code, const Symbol& shapes) {
  if (symbols_.Shapes(code) == shapes)
    return false;
  symbols_.Shapes(code) = shapes;
  ++shapes_change_count_;
  ++change_count_;
  return true;
}

void Document::SetShapeBytes(int code, const uint8_t* bytes) {
  // Each code's shapes sit at code * kShapeBytesPerCode in one block.
  std::memcpy(symbols_.ShapeBlock() + code * kShapeBytesPerCode, bytes, kShapeBytesPerCode);
  ++shapes_change_count_;
  ++change_count_;
}

bool Document::SetLabel(int code, const Label& label) {
  if (symbols_.LabelOf(code) == label)
    return false;
  symbols_.LabelOf(code) = label;
  ++change_count_;
  return true;
}

void Document::RevertCellChanges(const CellChangeLog& log) {
  // Newest first, so a cell changed twice ends at its earliest value: changed 0 to 3, then 3 to 7,
  // it is written 3 then 0. Reapplying, oldest first, writes 3 then 7.
  for (auto it = log.rbegin(); it != log.rend(); ++it)
    cells_.SetAtIndex(static_cast<int>(it->index), it->before);
  LogCellChanges(log);
  ++change_count_;
}

void Document::ReapplyCellChanges(const CellChangeLog& log) {
  for (const CellChange& change : log)
    cells_.SetAtIndex(static_cast<int>(change.index), change.after);
  LogCellChanges(log);
  ++change_count_;
}

void Document::LogCellChanges(const CellChangeLog& log) {
  // A long stroke is the band of whole rows between its first and last changed row: one pass
  // over the indices, as cheap as the writing itself.
  if (log.size() > kCellsListedOneByOne) {
    uint32_t lowest = log.front().index;
    uint32_t highest = lowest;
    for (const CellChange& change : log) {
      lowest = std::min(lowest, change.index);
      highest = std::max(highest, change.index);
    }
    // An index is ((layer - 1) * kMaxRows + row - 1) * kMaxColumns + column - 1. Dividing by
    // kMaxColumns gives a row counted through all layers, and dividing that by kMaxRows gives
    // layer - 1.
    const int first_row = static_cast<int>(lowest) / kMaxColumns;
    const int last_row = static_cast<int>(highest) / kMaxColumns;
    // Changes on two layers cannot share one band, so the whole matrix is logged.
    if (first_row / kMaxRows != last_row / kMaxRows) {
      changed_areas_.AddEverything();
      return;
    }
    changed_areas_.Add(first_row / kMaxRows + 1,
                       {1, first_row % kMaxRows + 1, kMaxColumns, last_row - first_row + 1});
    return;
  }
  // Neighbouring cells of one row, in either order, are one area.
  int layer = 0;
  CellRect run;
  for (const CellChange& change : log) {
    const int index = static_cast<int>(change.index);
    const int column = index % kMaxColumns + 1;
    const int row = index / kMaxColumns % kMaxRows + 1;
    const int cell_layer = index / (kMaxColumns * kMaxRows) + 1;
    // A cell on the same layer and row that touches the run or lies in it widens the run: columns
    // 5, 4 and 6 make one run from 4 to 6. Any other cell closes the run and starts a new one.
    if (cell_layer == layer && row == run.top && column >= run.left - 1 &&
        column <= run.Right() + 1) {
      const int right = std::max(run.Right(), column);
      run.left = std::min(run.left, column);
      run.width = right - run.left + 1;
      continue;
    }
    changed_areas_.Add(layer, run);
    layer = cell_layer;
    run = {column, row, 1, 1};
  }
  changed_areas_.Add(layer, run);
}

void Document::ApplyPatch(const CellPatch& patch, PatchDirection direction) {
  const PatchCodes& codes =
      direction == PatchDirection::Forward ? patch.NewCodes() : patch.OldCodes();
  const int layer = patch.Layer();
  // A group of 64 changed cells is one block copy; scattered cells (a replace, a maze) are
  // written one by one.
  if (codes.IsConstant()) {
    const uint8_t code = codes.ConstantCode();
    patch.ForEachGroup([&](int row, int column, uint64_t bits, size_t) {
      uint8_t* cells = cells_.Row(row, layer) + (column - 1);
      if (bits == ~uint64_t{0}) {
        std::memset(cells, code, 64);
        return;
      }
      // bits &= bits - 1 clears the lowest set bit, so cells are written from the lowest column
      // up.
      for (; bits != 0; bits &= bits - 1)
        cells[std::countr_zero(bits)] = code;
    });
  } else {
    const uint8_t* source = codes.PerCellCodes().data();
    patch.ForEachGroup([&](int row, int column, uint64_t bits, size_t first_index) {
      uint8_t* cells = cells_.Row(row, layer) + (column - 1);
      // Codes are stored in bit order from first_index: bits 0b1010 write cells[1] and cells[3]
      // from next[0] and next[1].
      const uint8_t* next = source + first_index;
      if (bits == ~uint64_t{0}) {
        std::memcpy(cells, next, 64);
        return;
      }
      for (; bits != 0; bits &= bits - 1)
        cells[std::countr_zero(bits)] = *next++;
    });
  }
  // The patch's bounds are logged whole, including cells inside them that its mask leaves alone.
  changed_areas_.Add(layer, patch.Bounds());
  ++change_count_;
}

void Document::ClearCells(const std::function<void(int column)>& before_column) {
  const int width = geometry_.Width();
  const int height = geometry_.Height();
  const int layers = geometry_.LayerCount();
  // Columns are the outer loop, so before_column runs once per column, before all of its layers
  // and rows are cleared.
  for (int column = 1; column <= width; ++column) {
    if (before_column)
      before_column(column);
    for (int layer = 1; layer <= layers; ++layer) {
      for (int row = 1; row <= height; ++row)
        cells_.Set(column, row, layer, 0);
    }
  }
  changed_areas_.AddEverything();
  ++change_count_;
}

bool Document::ClearSymbolShapes() {
  // With no shape byte set, nothing is written and no count moves.
  if (!symbols_.HasAnyShapeByte())
    return false;
  std::memset(symbols_.ShapeBlock(), 0, kShapeBlockSize);
  ++shapes_change_count_;
  ++change_count_;
  return true;
}

}  // namespace kletko
