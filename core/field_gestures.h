#pragma once

#include <QPoint>
#include <QPointF>
#include <Qt>
#include <vector>

#include "block_gestures.h"
#include "cell_editing.h"
#include "cell_patch.h"
#include "field_overlay.h"
#include "gesture_outcome.h"

namespace kletko {

// The gestures of the field, one small state machine beside the painting rules of CellEditing,
// which keep plain presses and drags of the left and right buttons:
// - Shift + press, drag, release (left or right): a rectangle of the code, its outline over the
//   field during the drag; another button or Esc during the drag drops it;
// - Ctrl + press: flood fill; Ctrl + Shift + press: replace of the pressed cell's code;
// - a middle press on a matrix cell picks its code;
// - the wheel scrolls rows, with Shift columns; with Ctrl, and Ctrl + Plus or Minus, it zooms;
// - the selecting mode, the selection and a floating block (BlockGestures), which take the
//   presses while they are on, and their keys first.
// The code is the selected code for the left button and 0 for the right one; everything acts on
// the current layer, inside the matrix; a rectangle on the layer current at its press, whatever
// the layer is at the release. The mode is chosen at the press, so letting go of a
// modifier during a drag changes nothing. It knows no widget: positions are in the field's cell
// units, buttons are the values 1, 2 and 4, keys and modifiers are Qt's.
class FieldGestures {
 public:
  FieldGestures(Document& document, CellEditing& editing)
      : document_(document), editing_(editing), blocks_(document) {}

  GestureOutcome Press(int button, Qt::KeyboardModifiers modifiers, QPointF pointer);
  GestureOutcome Move(int buttons, QPointF pointer);
  GestureOutcome Release(int button, QPointF pointer);
  // angle_delta as the wheel reports it: eighths of a degree, 120 a notch, positive away from
  // the user (up) and to the left. A notch scrolls lines_per_notch rows or columns; smaller
  // deltas add up.
  GestureOutcome Wheel(QPoint angle_delta, Qt::KeyboardModifiers modifiers, QPointF pointer,
                       int lines_per_notch);
  GestureOutcome Key(int qt_key, Qt::KeyboardModifiers modifiers);

  const FieldOverlay& Overlay() const { return overlay_; }
  // The selecting mode, the selection and the floating block, and what they draw.
  BlockGestures& Blocks() { return blocks_; }
  const BlockGestures& Blocks() const { return blocks_; }
  // Counts every change of the overlays and of the selecting mode, so the field's repaint can
  // tell when it must follow.
  quint64 OverlayChangeCount() const { return overlay_changes_ + blocks_.ChangeCount(); }

 private:
  enum class Mode {
    kIdle,       // no press on the field is under way
    kPainting,   // the painting rules own the drag, up to any release
    kRectangle,  // a Shift-drag: the outline follows the pointer, the cells change at the release
    kWaiting,    // the press has done its work (or nothing): the drag does nothing until a release
  };

  GestureOutcome PressModified(int button, Qt::KeyboardModifiers modifiers, QPointF pointer);
  // Picks the code of the cell under the pointer, when it is a cell of the matrix.
  bool Pick(QPointF pointer);
  uint8_t CodeOf(int button) const;
  bool InMatrix(CellPosition cell) const;
  // The rectangle from the press cell to `cell`, cut to the matrix's area on the press layer.
  CellRect RectangleTo(CellPosition cell) const;
  void FollowPointer(QPointF pointer);
  void CancelRectangle();
  void SetOverlay(const FieldOverlay& overlay);
  // One change of many cells, recorded if it changed anything.
  void Record(std::optional<CellPatch> patch, GestureOutcome& outcome);
  bool Scroll(QPoint angle_delta, bool columns_only, int lines_per_notch);
  bool Zoom(int direction, QPointF anchor);

  Document& document_;
  CellEditing& editing_;
  Mode mode_ = Mode::kIdle;
  int rectangle_button_ = 0;
  CellPosition rectangle_start_;
  int rectangle_layer_ = 0;
  QPointF last_pointer_;
  BlockGestures blocks_;
  FieldOverlay overlay_;
  quint64 overlay_changes_ = 0;
  // Wheel deltas not yet turned into whole rows, columns or zoom steps, scaled by the lines
  // per notch (so 120 is one row or column).
  int row_remainder_ = 0;
  int column_remainder_ = 0;
  int zoom_remainder_ = 0;
};

}  // namespace kletko
