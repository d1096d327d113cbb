#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

#include "cell_change_log.h"
#include "cell_patch.h"
#include "changed_area_log.h"
#include "matrix_cells.h"
#include "matrix_geometry.h"
#include "symbol_table.h"

namespace kletko {

// The one owner of all document state. Every write goes through it, so it can count changes;
// writes report whether they changed anything.
class Document : public QObject {
  Q_OBJECT

 public:
  Document();

  const MatrixCells& Cells() const { return cells_; }
  const SymbolTable& Symbols() const { return symbols_; }
  MatrixGeometry& Geometry() { return geometry_; }
  const MatrixGeometry& Geometry() const { return geometry_; }

  uint8_t SelectedCode() const { return selected_code_; }
  void SetSelectedCode(uint8_t code);

  const QString& FilePath() const { return file_path_; }
  void SetFilePath(const QString& path);
  bool IsUntitled() const;
  bool Modified() const { return modified_; }
  void SetModified(bool modified);

  // The main window's caption: the title alone for an untitled document, else the title,
  // " - ", the path and "*" while modified.
  QString CaptionText() const;

  bool SetCell(int column, int row, int layer, uint8_t code);
  // Copies `count` cells into a row from column 1 on (count at most the capacity).
  void SetRow(int row, int layer, const uint8_t* codes, int count);
  bool SetShapes(int code, const Symbol& shapes);
  // Copies one code's 200 shape bytes in file order.
  void SetShapeBytes(int code, const uint8_t* bytes);
  bool SetLabel(int code, const Label& label);
  // Writes logged changes back: every cell's value before them (newest change first), or its
  // value after them (oldest first). Counts as one change.
  void RevertCellChanges(const CellChangeLog& log);
  void ReapplyCellChanges(const CellChangeLog& log);
  // Writes a patch's new codes (forward) or its old ones (backward) into its cells, a run of
  // neighbouring cells at a time. Counts as one change.
  void ApplyPatch(const CellPatch& patch, PatchDirection direction);

  // Every cell inside the dimensions becomes 0, column by column; before_column(c) runs before
  // the cells of column c are cleared.
  void ClearCells(const std::function<void(int column)>& before_column = {});
  // All shapes become 0, labels stay. Returns whether anything was cleared.
  bool ClearSymbolShapes();

  // Counts every change of cells, shapes, labels, selection and geometry.
  quint64 ChangeCount() const { return change_count_ + geometry_.ChangeCount(); }
  // Where cells changed, area by area, for views that redraw only what changed.
  const ChangedAreaLog& ChangedAreas() const { return changed_areas_; }
  // Counts every change of the symbols' shapes.
  quint64 ShapesChangeCount() const { return shapes_change_count_; }

 signals:
  void SelectedCodeChanged();

 private:
  void LogCellChanges(const CellChangeLog& log);

  MatrixCells cells_;
  SymbolTable symbols_;
  MatrixGeometry geometry_;
  uint8_t selected_code_ = 0;
  QString file_path_;
  bool modified_ = false;
  quint64 change_count_ = 0;
  quint64 shapes_change_count_ = 0;
  ChangedAreaLog changed_areas_;
};

}  // namespace kletko
