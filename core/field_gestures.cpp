#include "field_gestures.h"

#include <algorithm>
#include <cstdlib>

#include "area_operations.h"
#include "view_zoom.h"

namespace kletko {

namespace {

// A wheel's notch, in eighths of a degree.
constexpr int kNotch = 120;
// No single event turns further than this, so the sums below stay small.
constexpr int kMaxDelta = 1000 * kNotch;
constexpr int kMaxLinesPerNotch = 100;

}  // namespace

GestureOutcome FieldGestures::Press(int button, Qt::KeyboardModifiers modifiers, QPointF pointer) {
  last_pointer_ = pointer;
  // Presses belong to the block gestures while they are on, unless a drag of ours goes on.
  if (mode_ == Mode::kIdle && blocks_.WantsPointer())
    return blocks_.Press(button, modifiers, pointer);
  GestureOutcome outcome;
  switch (mode_) {
    case Mode::kIdle:
      break;
    case Mode::kPainting:
      // A second button during a stroke belongs to it, as the painting rules say.
      if (button == kMiddleButton)
        outcome.picked = Pick(pointer);
      outcome.painted = editing_.Press(button, pointer.x(), pointer.y());
      return outcome;
    case Mode::kRectangle:
      // Another button drops the rectangle, as in the drawing programs users know.
      CancelRectangle();
      return outcome;
    case Mode::kWaiting:
      return outcome;
  }
  const bool left_or_right = button == kLeftButton || button == kRightButton;
  if (left_or_right && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)))
    return PressModified(button, modifiers, pointer);
  if (button == kMiddleButton)
    outcome.picked = Pick(pointer);
  // Every other press starts a drag of the painting rules, also one that writes nothing.
  outcome.painted = editing_.Press(button, pointer.x(), pointer.y());
  mode_ = Mode::kPainting;
  return outcome;
}

GestureOutcome FieldGestures::PressModified(int button, Qt::KeyboardModifiers modifiers,
                                            QPointF pointer) {
  GestureOutcome outcome;
  mode_ = Mode::kWaiting;
  const CellPosition cell = CellUnderPointer(document_.Geometry(), pointer.x(), pointer.y());
  if (!InMatrix(cell))
    return outcome;
  const int layer = document_.Geometry().CurrentLayer();
  const bool shift = modifiers & Qt::ShiftModifier;
  const bool control = modifiers & Qt::ControlModifier;
  if (control && shift) {
    const uint8_t pressed_code = document_.Cells().At(cell.column, cell.row, layer);
    Record(ReplaceCode(document_, layer, pressed_code, CodeOf(button)), outcome);
  } else if (control) {
    Record(FloodFill(document_, layer, cell.column, cell.row, CodeOf(button)), outcome);
  } else {
    mode_ = Mode::kRectangle;
    rectangle_button_ = button;
    rectangle_start_ = cell;
    rectangle_layer_ = layer;
    SetOverlay({RectangleTo(cell)});
  }
  return outcome;
}

GestureOutcome FieldGestures::Move(int buttons, QPointF pointer) {
  last_pointer_ = pointer;
  // A floating block follows the pointer whatever else goes on.
  GestureOutcome outcome = blocks_.Move(buttons, pointer);
  if (outcome.handled)
    return outcome;
  if (mode_ == Mode::kRectangle)
    FollowPointer(pointer);
  else if (mode_ == Mode::kPainting)
    outcome.painted = editing_.Move(buttons, pointer.x(), pointer.y());
  return outcome;
}

// The release of any button ends what the press began, as it ends painting.
GestureOutcome FieldGestures::Release(int button, QPointF pointer) {
  last_pointer_ = pointer;
  GestureOutcome outcome = blocks_.Release(button, pointer);
  if (outcome.handled)
    return outcome;
  if (mode_ == Mode::kRectangle) {
    const CellRect rectangle =
        RectangleTo(CellUnderPointer(document_.Geometry(), pointer.x(), pointer.y()));
    SetOverlay({});
    if (!rectangle.IsEmpty()) {
      Record(FillRectangle(document_, rectangle_layer_, rectangle, CodeOf(rectangle_button_)),
             outcome);
    }
  }
  editing_.Release();
  mode_ = Mode::kIdle;
  return outcome;
}

GestureOutcome FieldGestures::Wheel(QPoint angle_delta, Qt::KeyboardModifiers modifiers,
                                    QPointF pointer, int lines_per_notch) {
  GestureOutcome outcome;
  outcome.handled = true;
  last_pointer_ = pointer;
  const int across = std::clamp(angle_delta.x(), -kMaxDelta, kMaxDelta);
  const int down = std::clamp(angle_delta.y(), -kMaxDelta, kMaxDelta);
  if (modifiers & Qt::ControlModifier) {
    zoom_remainder_ += down;
    const int steps = zoom_remainder_ / kNotch;
    zoom_remainder_ -= steps * kNotch;
    // Up, away from the user, zooms in: fewer, larger cells.
    for (int step = 0; step < std::abs(steps); ++step)
      outcome.zoomed |= Zoom(steps > 0 ? -1 : 1, last_pointer_);
  } else {
    const int lines = std::clamp(lines_per_notch, 1, kMaxLinesPerNotch);
    const bool shift = modifiers & Qt::ShiftModifier;
    row_remainder_ += (shift ? 0 : down) * lines;
    column_remainder_ += (across + (shift ? down : 0)) * lines;
    const int rows = row_remainder_ / kNotch;
    const int columns = column_remainder_ / kNotch;
    row_remainder_ -= rows * kNotch;
    column_remainder_ -= columns * kNotch;
    // Turning down, towards the user, shows the rows below; with Shift the columns to the right.
    MatrixGeometry& geometry = document_.Geometry();
    if (rows != 0)
      geometry.SetFirstRow(geometry.FirstRow() - rows);
    if (columns != 0)
      geometry.SetFirstColumn(geometry.FirstColumn() - columns);
  }
  if (mode_ == Mode::kRectangle)
    FollowPointer(last_pointer_);
  return outcome;
}

GestureOutcome FieldGestures::Key(int qt_key, Qt::KeyboardModifiers modifiers) {
  // Esc drops a rectangle being dragged before it clears the selection.
  if (mode_ != Mode::kRectangle) {
    GestureOutcome outcome = blocks_.Key(qt_key, modifiers);
    if (outcome.handled)
      return outcome;
  }
  GestureOutcome outcome;
  const bool control = modifiers & Qt::ControlModifier;
  if (qt_key == Qt::Key_Escape && mode_ == Mode::kRectangle) {
    CancelRectangle();
    outcome.handled = true;
  } else if (control && (qt_key == Qt::Key_Plus || qt_key == Qt::Key_Equal)) {
    // Ctrl+= is Ctrl+Plus without the Shift that Plus needs on many keyboards.
    outcome.zoomed = Zoom(-1, ViewCentre(document_.Geometry()));
    outcome.handled = true;
  } else if (control && qt_key == Qt::Key_Minus) {
    outcome.zoomed = Zoom(1, ViewCentre(document_.Geometry()));
    outcome.handled = true;
  }
  if (outcome.zoomed && mode_ == Mode::kRectangle)
    FollowPointer(last_pointer_);
  return outcome;
}

bool FieldGestures::Pick(QPointF pointer) {
  const CellPosition cell = CellUnderPointer(document_.Geometry(), pointer.x(), pointer.y());
  if (!InMatrix(cell))
    return false;
  const int layer = document_.Geometry().CurrentLayer();
  document_.SetSelectedCode(document_.Cells().At(cell.column, cell.row, layer));
  return true;
}

uint8_t FieldGestures::CodeOf(int button) const {
  return button == kLeftButton ? document_.SelectedCode() : 0;
}

bool FieldGestures::InMatrix(CellPosition cell) const {
  const MatrixGeometry& geometry = document_.Geometry();
  return MatrixArea(geometry, geometry.CurrentLayer()).Contains(cell.column, cell.row);
}

CellRect FieldGestures::RectangleTo(CellPosition cell) const {
  const MatrixGeometry& geometry = document_.Geometry();
  return CellRect::Spanning(rectangle_start_.column, rectangle_start_.row, cell.column, cell.row)
      .Intersected(MatrixArea(geometry, rectangle_layer_));
}

void FieldGestures::FollowPointer(QPointF pointer) {
  const CellPosition cell = CellUnderPointer(document_.Geometry(), pointer.x(), pointer.y());
  SetOverlay({RectangleTo(cell)});
}

void FieldGestures::CancelRectangle() {
  SetOverlay({});
  mode_ = Mode::kWaiting;
}

void FieldGestures::SetOverlay(const FieldOverlay& overlay) {
  if (overlay == overlay_)
    return;
  overlay_ = overlay;
  ++overlay_changes_;
}

void FieldGestures::Record(std::optional<CellPatch> patch, GestureOutcome& outcome) {
  if (!patch)
    return;
  document_.SetModified(true);
  outcome.patches.push_back(std::move(*patch));
}

bool FieldGestures::Zoom(int direction, QPointF anchor) {
  MatrixGeometry& geometry = document_.Geometry();
  const int old_width = std::max(geometry.ViewWidth(), 1);
  const int old_height = std::max(geometry.ViewHeight(), 1);
  if (!ZoomView(geometry, direction, anchor))
    return false;
  // The pointer stays where it is on the screen, which is another place in the new cells.
  last_pointer_ = {last_pointer_.x() * geometry.ViewWidth() / old_width,
                   last_pointer_.y() * geometry.ViewHeight() / old_height};
  return true;
}

}  // namespace kletko
