// The main window's mouse and key handling on the field, the palette and the preview.
#include <QLabel>

#include "form_main.h"
#include "palette_painting.h"
#include "surface_view.h"

namespace kletko {

void FormMain::ConnectSurfaces() {
  connect(field_, &SurfaceView::Pressed, this, &FormMain::FieldPressed);
  connect(field_, &SurfaceView::Moved, this, &FormMain::FieldMoved);
  connect(field_, &SurfaceView::Released, this, [this] {
    editing_.Release();
    FinishStroke();
  });
  connect(tools_, &SurfaceView::Pressed, this, &FormMain::PalettePressed);
  connect(tools_, &SurfaceView::Moved, this, [this](int, QPointF user) {
    status_panel_->setText(CodeReadout(PaletteNumberAt(user.x(), user.y())));
  });
  for (SurfaceView* view : {field_, tools_, tool_})
    connect(view, &SurfaceView::KeyDown, this, &FormMain::KeyDown);
}

void FormMain::FieldPressed(int button, QPointF user) {
  // A second button pressed during a stroke belongs to the same stroke.
  if (!stroke_.Recording())
    stroke_.Begin();
  if (editing_.Press(button, user.x(), user.y()))
    UpdateCaption();
}

void FormMain::FieldMoved(int buttons, QPointF user) {
  status_panel_->setText(
      PointerReadout(CellUnderPointer(document_.Geometry(), user.x(), user.y())));
  if (editing_.Move(buttons, user.x(), user.y()))
    UpdateCaption();
}

void FormMain::PalettePressed(int button, QPointF user) {
  const int number = PaletteNumberAt(user.x(), user.y());
  // The strips outside the grid give numbers that are no code: such a press does nothing.
  if (number < 0 || number >= kCodeCount)
    return;
  document_.SetSelectedCode(static_cast<uint8_t>(number));
  if (button == kRightButton)
    RunCommand(MainCommand::SymbolEditor);
  SelectTool();
}

void FormMain::KeyDown(int virtual_key) {
  NavigateByKey(document_.Geometry(), virtual_key);
}

}  // namespace kletko
