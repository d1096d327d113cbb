// The main window's find and go to: F3 and Shift+F3 through the cells of the selected code, the
// go-to dialog, the mark on the cell they reach, and the codes window that finds a code's first
// cell. None of them changes the document or records a step.
#include <QLabel>
#include <QScrollBar>

#include "form_code_counts.h"
#include "form_go_to_cell.h"
#include "form_main.h"
#include "found_cell_mark.h"
#include "surface_view.h"
#include "texts.h"

namespace kletko {

FormCodeCounts* FormMain::CodeCountsWindow() const {
  return code_counts_;
}

void FormMain::ShowCodeCounts() {
  if (code_counts_ == nullptr) {
    code_counts_ = new FormCodeCounts(
        document_, settings_,
        [this](int code) {
          // As a press on the palette: the mark of the last find goes.
          ClearFoundMark();
          document_.SetSelectedCode(static_cast<uint8_t>(code));
          SelectTool();
        },
        [this](int code) { FindFirstCell(code); }, this);
    // The menus' shortcuts (undo, F3, F7...) act while the window is the active one too.
    code_counts_->addActions(actions());
  }
  code_counts_->ShowInFront();
}

// From the cell found last on this layer; at first, from the view's top-left cell.
void FormMain::FindCell(FindDirection direction) {
  const MatrixGeometry& geometry = document_.Geometry();
  const int layer = geometry.CurrentLayer();
  CellPosition from{geometry.FirstColumn(), geometry.FirstRow()};
  if (last_found_ && last_found_->layer == layer)
    from = {last_found_->column, last_found_->row};
  ShowFound(FindCode(document_, layer, document_.SelectedCode(), from, direction), layer);
}

// On the current layer; when it holds none, on the first layer that does.
void FormMain::FindFirstCell(int code) {
  const uint8_t wanted = static_cast<uint8_t>(code);
  int layer = document_.Geometry().CurrentLayer();
  std::optional<FoundCell> found = FindFirstCode(document_, layer, wanted);
  for (int other = 1; !found && other <= document_.Geometry().LayerCount(); ++other) {
    found = FindFirstCode(document_, other, wanted);
    layer = other;
  }
  ShowFound(found, layer);
}

void FormMain::ShowFound(const std::optional<FoundCell>& found, int layer) {
  if (!found) {
    ClearFoundMark();
    find_note_ = QString::fromUtf8(texts::kNotFoundNote);
    ShowReadout(readout_);
    return;
  }
  const LayerCell cell{layer, found->column, found->row};
  BringIntoView(cell, false);
  last_found_ = cell;
  MarkCell(cell, QString::fromUtf8(texts::kFoundNote).arg(found->place).arg(found->total));
}

void FormMain::GoToCell() {
  const MatrixGeometry& geometry = document_.Geometry();
  FormGoToCell dialog({geometry.Width(), geometry.Height(), geometry.LayerCount()}, this);
  if (dialog.exec() != QDialog::Accepted || !dialog.Address())
    return;
  const CellAddress& address = *dialog.Address();
  const LayerCell cell{address.layer.value_or(geometry.CurrentLayer()), address.column,
                       address.row};
  BringIntoView(cell, true);
  last_found_ = cell;
  MarkCell(cell, QString());
}

// Through the scroll bars, as the user moves the view.
void FormMain::BringIntoView(const LayerCell& cell, bool always_centre) {
  const MatrixGeometry& geometry = document_.Geometry();
  if (cell.layer != geometry.CurrentLayer())
    lscroll_->setValue(cell.layer);
  const bool in_view = cell.column >= geometry.FirstColumn() &&
                       cell.column < geometry.FirstColumn() + geometry.ViewWidth() &&
                       cell.row >= geometry.FirstRow() &&
                       cell.row < geometry.FirstRow() + geometry.ViewHeight();
  if (always_centre || !in_view)
    CentreViewOn(cell.column, cell.row);
}

void FormMain::MarkCell(const LayerCell& cell, const QString& note) {
  marked_ = cell;
  find_note_ = note;
  ++mark_changes_;
  ShowReadout(readout_);
}

void FormMain::ClearFoundMark() {
  if (!marked_ && find_note_.isEmpty() && numbers_note_.isEmpty())
    return;
  if (marked_)
    ++mark_changes_;
  marked_.reset();
  find_note_.clear();
  numbers_note_.clear();
  ShowReadout(readout_);
}

void FormMain::PaintFoundMark() {
  const MatrixGeometry& geometry = document_.Geometry();
  if (marked_ && marked_->layer == geometry.CurrentLayer())
    PaintFoundCellMark(marked_->column, marked_->row, geometry, field_->Surface());
}

}  // namespace kletko
