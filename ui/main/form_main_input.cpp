// The main window's mouse and key handling on the field, the palette and the preview.
#include <QApplication>
#include <QLabel>

#include "form_main.h"
#include "palette_painting.h"
#include "surface_view.h"

namespace kletko {

void FormMain::ConnectSurfaces() {
  connect(field_, &SurfaceView::Pressed, this, &FormMain::FieldPressed);
  connect(field_, &SurfaceView::Moved, this, &FormMain::FieldMoved);
  connect(field_, &SurfaceView::Released, this, &FormMain::FieldReleased);
  connect(field_, &SurfaceView::WheelTurned, this, &FormMain::FieldWheelTurned);
  connect(tools_, &SurfaceView::Pressed, this, &FormMain::PalettePressed);
  connect(field_, &SurfaceView::SurfaceRemade, this, &FormMain::FieldSurfaceRemade);
  connect(tools_, &SurfaceView::Moved, this, [this](int, QPointF user) {
    pointer_cell_.reset();
    ShowReadout(CodeReadout(PaletteNumberAt(user.x(), user.y())));
  });
  for (SurfaceView* view : {field_, tools_, tool_}) {
    connect(view, &SurfaceView::KeyDown, this, &FormMain::KeyDown);
    connect(view, &SurfaceView::KeyPressed, this, [this](int key, Qt::KeyboardModifiers modifiers) {
      // A modifier alone, as on the way to Shift+F3, leaves the mark.
      if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt &&
          key != Qt::Key_Meta)
        ClearFoundMark();
      FollowGesture(gestures_.Key(key, modifiers));
    });
  }
}

// A field whose surface does not yet show the current view takes no press: its cells are not
// the ones the user sees.
bool FormMain::FieldShowsView() const {
  const MatrixGeometry& geometry = document_.Geometry();
  const DrawingSurface& surface = field_->Surface();
  return surface.UserWidth() == geometry.ViewWidth() &&
         surface.UserHeight() == geometry.ViewHeight();
}

void FormMain::FieldSurfaceRemade() {
  painted_once_ = false;
  Tick();
}

void FormMain::FieldPressed(int button, QPointF user, Qt::KeyboardModifiers modifiers) {
  if (!FieldShowsView()) {
    Tick();
    return;
  }
  ClearFoundMark();
  // A second button pressed during a stroke belongs to the same stroke.
  if (!stroke_.Recording())
    stroke_.Begin();
  FollowGesture(gestures_.Press(button, modifiers, user));
}

void FormMain::FieldMoved(int buttons, QPointF user) {
  const CellPosition cell = CellUnderPointer(document_.Geometry(), user.x(), user.y());
  pointer_cell_ = cell;
  ShowReadout(PointerReadout(cell));
  FollowGesture(gestures_.Move(buttons, user));
}

void FormMain::FieldReleased(int button, QPointF user) {
  FollowGesture(gestures_.Release(button, user));
  FinishStroke();
}

void FormMain::FieldWheelTurned(QPoint angle_delta, Qt::KeyboardModifiers modifiers, QPointF user) {
  FollowGesture(gestures_.Wheel(angle_delta, modifiers, user, QApplication::wheelScrollLines()));
}

void FormMain::FollowGesture(GestureOutcome outcome) {
  if (outcome.painted)
    ReformStroke();
  const bool changed_area = !outcome.patches.empty();
  if (changed_area)
    RecordPatches(std::move(outcome.patches));
  if (outcome.placed)
    NotePlacement(*outcome.placed->block, outcome.placed->at, outcome.placed->first_layer);
  if (outcome.painted || changed_area)
    UpdateCaption();
  if (outcome.picked)
    SelectTool();
  // Painted at once, so the next pointer positions are read in the new cells.
  if (outcome.zoomed)
    Tick();
  ShowSelectionState();
}

void FormMain::PalettePressed(int button, QPointF user) {
  const int number = PaletteNumberAt(user.x(), user.y());
  // The strips outside the grid give numbers that are no code: such a press does nothing.
  if (number < 0 || number >= kCodeCount)
    return;
  ClearFoundMark();
  document_.SetSelectedCode(static_cast<uint8_t>(number));
  if (button == kRightButton)
    RunCommand(MainCommand::SymbolEditor);
  SelectTool();
}

void FormMain::KeyDown(int virtual_key) {
  NavigateByKey(document_.Geometry(), virtual_key);
}

}  // namespace kletko
