#pragma once

#include <QString>

#include "document.h"

namespace kletko {

// Mouse button values: a press names one, a move gives the sum of those held.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// Virtual-key codes that move through the matrix.
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;

struct CellPosition {
  int column = 0;
  int row = 0;

  bool operator==(const CellPosition&) const = default;
};

// The matrix cell under a point given in the field's cell units (one unit per cell).
CellPosition CellUnderPointer(const MatrixGeometry& geometry, double x, double y);

// Painting cells with the mouse on the current layer: the left button writes the selected code,
// the right one writes 0, cells outside the matrix are never written. A cell that takes a new
// value marks the document modified.
class CellEditing {
 public:
  explicit CellEditing(Document& document) : document_(document) {}

  // A press of one button; returns whether a cell changed.
  bool Press(int button, double x, double y);
  // A move with `buttons` held; paints only while a drag is on. Returns whether a cell changed.
  bool Move(int buttons, double x, double y);
  void Release() { drawing_on_field_ = false; }
  bool DrawingOnField() const { return drawing_on_field_; }

  // While a log is attached every cell that takes a new value is appended to it, so a stroke
  // can be taken back. Null detaches it.
  void SetChangeLog(CellChangeLog* log) { log_ = log; }

 private:
  bool PaintAt(int button_value, CellPosition cell);

  Document& document_;
  CellChangeLog* log_ = nullptr;
  bool drawing_on_field_ = false;
};

// Scrolls the view by one cell (arrows) or changes the layer (Page Up/Down).
void NavigateByKey(MatrixGeometry& geometry, int key_code);

// The status bar's read-outs.
QString PointerReadout(CellPosition cell);
QString ViewReadout(const MatrixGeometry& geometry);
QString CodeReadout(int code);

}  // namespace kletko
