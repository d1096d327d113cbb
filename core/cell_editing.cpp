/*
 * Turns pointer and key input into cell edits and view moves on a Document. Pointer coordinates in
 * cell units are offset by the view's first column and row to find a matrix cell. CellEditing
 * paints that cell on the current layer and appends each change to an attached log; a Press has to
 * start the drag before a Move can paint. NavigateByKey shifts the view's first cell or the
 * current layer within the matrix, and the readout functions build the status bar text.
 */
#include "cell_editing.h"

#include <cmath>

#include "number_text.h"
#include "texts.h"

namespace kletko {

namespace {

// Pointer positions far outside the window must not overflow the cell arithmetic.
int FloorToInt(double value) {
  // Clamping to plus or minus 1e6 before the floor keeps the int cast in range; fmin and fmax
  // return the non-NaN argument, so a NaN coordinate comes out as 1e6.
  const double limit = 1e6;
  return static_cast<int>(std::floor(std::fmax(-limit, std::fmin(limit, value))));
}

}  // namespace

CellPosition CellUnderPointer(const MatrixGeometry& geometry, double x, double y) {
  // Floor rather than truncation: with first column 10, x = 2.7 gives column 12 and x = -0.3 gives
  // column 9.
  return {geometry.FirstColumn() + FloorToInt(x), geometry.FirstRow() + FloorToInt(y)};
}

bool CellEditing::PaintAt(int button_value, CellPosition cell) {
  const MatrixGeometry& geometry = document_.Geometry();
  // Only exactly 1 or 2 paints; a move holding both buttons (sum 3), or the middle one, writes
  // nothing.
  if (button_value != kLeftButton && button_value != kRightButton)
    return false;
  if (cell.column < 1 || cell.column > geometry.Width())
    return false;
  if (cell.row < 1 || cell.row > geometry.Height())
    return false;
  const int layer = geometry.CurrentLayer();
  if (layer < 1 || layer > geometry.LayerCount())
    return false;
  const uint8_t code = button_value == kLeftButton ? document_.SelectedCode() : 0;
  // Read before the write, so that the log keeps the code the cell held.
  const uint8_t before = document_.Cells().At(cell.column, cell.row, layer);
  // When SetCell returns false, nothing is logged and the modified flag is left unchanged.
  if (!document_.SetCell(cell.column, cell.row, layer, code))
    return false;
  if (log_ != nullptr) {
    log_->push_back(
        {static_cast<uint32_t>(MatrixCells::Index(cell.column, cell.row, layer)), before, code});
  }
  document_.SetModified(true);
  return true;
}

bool CellEditing::Press(int button, double x, double y) {
  const bool changed = PaintAt(button, CellUnderPointer(document_.Geometry(), x, y));
  // The drag starts even when the press painted nothing, so a press outside the matrix still lets
  // later moves paint once the pointer enters it.
  drawing_on_field_ = true;
  return changed;
}

bool CellEditing::Move(int buttons, double x, double y) {
  if (!drawing_on_field_)
    return false;
  return PaintAt(buttons, CellUnderPointer(document_.Geometry(), x, y));
}

void NavigateByKey(MatrixGeometry& geometry, int key_code) {
  switch (key_code) {
    case kKeyPageUp:
      // Each step is taken only while the result stays between 1 and the layer count, width or
      // height, so a valid view position is never moved outside the matrix.
      if (geometry.CurrentLayer() >= 2)
        geometry.SetCurrentLayer(geometry.CurrentLayer() - 1);
      break;
    case kKeyPageDown:
      if (geometry.CurrentLayer() < geometry.LayerCount()) {
        geometry.SetCurrentLayer(geometry.CurrentLayer() + 1);
      }
      break;
    case kKeyLeft:
      if (geometry.FirstColumn() >= 2)
        geometry.SetFirstColumn(geometry.FirstColumn() - 1);
      break;
    case kKeyUp:
      if (geometry.FirstRow() >= 2)
        geometry.SetFirstRow(geometry.FirstRow() - 1);
      break;
    case kKeyRight:
      if (geometry.FirstColumn() < geometry.Width()) {
        geometry.SetFirstColumn(geometry.FirstColumn() + 1);
      }
      break;
    case kKeyDown:
      if (geometry.FirstRow() < geometry.Height())
        geometry.SetFirstRow(geometry.FirstRow() + 1);
      break;
    default:
      break;
  }
}

QString PointerReadout(CellPosition cell) {
  return QString::fromUtf8(texts::kPointerReadout) + FormatNumber(cell.column) + QLatin1Char('x') +
         FormatNumber(cell.row);
}

QString ViewReadout(const MatrixGeometry& geometry) {
  return QString::fromUtf8(texts::kViewReadout) + FormatNumber(geometry.FirstColumn()) +
         QLatin1String(" x") + FormatNumber(geometry.FirstRow());
}

QString CodeReadout(int code) {
  return QString::fromUtf8(texts::kCodeReadout) + FormatNumber(code);
}

}  // namespace kletko
