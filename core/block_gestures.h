#pragma once

#include <QPointF>
#include <Qt>
#include <memory>
#include <optional>

#include "block_operations.h"
#include "cell_block.h"
#include "cell_rect.h"
#include "gesture_outcome.h"

namespace kletko {

// A block that floats over the field: what a placement would write, and where.
struct FloatingBlock {
  std::shared_ptr<const CellBlock> block;
  CellPosition at;  // the matrix cell under the block's top-left cell

  bool operator==(const FloatingBlock&) const = default;
};

// What the block gestures draw over the field. Places are matrix cells, so it stays on its
// cells when the view scrolls or the layer changes.
struct BlockOverlay {
  std::optional<CellRect> selection;
  std::optional<FloatingBlock> floating;

  bool operator==(const BlockOverlay&) const = default;
};

// The block gestures of the field, beside FieldGestures:
// - the selecting mode (S switches it, Ctrl+A selects all and switches to it, Esc clears the
//   selection, drops a floating block and goes back to painting); in it a left drag marks a
//   rectangle cut to the matrix, a left drag from inside the selection moves its cells of the
//   layer current at the press (with Ctrl at the press, copies them), written at the release on
//   that same layer, whatever the layer is then; a right press clears the selection;
// - a floating block (from Paste): it follows the pointer cell by cell, a left press writes it
//   on the current layer and the ones after it and it goes on floating, a right press drops it;
//   X and Y mirror it, Z and Shift+Z turn it.
// While neither the mode nor a floating block is on, presses are not its business. Positions
// are in the field's cell units; buttons are 1, 2 and 4; keys and modifiers are Qt's.
class BlockGestures {
 public:
  explicit BlockGestures(Document& document) : document_(document) {}

  bool Selecting() const { return selecting_; }
  const std::optional<CellRect>& Selection() const { return overlay_.selection; }
  const std::optional<FloatingBlock>& Floating() const { return overlay_.floating; }
  // Whether presses and releases on the field are ours rather than the painting gestures'.
  bool WantsPointer() const { return selecting_ || overlay_.floating || mode_ != Mode::kIdle; }

  void ToggleSelecting();
  void SelectAll();
  // Esc: no selection, no floating block, painting.
  void Cancel();
  void ClearSelection();
  // The block floats with its top-left cell on `at`.
  void StartFloating(CellBlock block, CellPosition at);
  void DropFloating();
  // After a change of the dimensions: the selection is cut to the matrix, and cleared when
  // nothing of it is left.
  void FitToMatrix();

  GestureOutcome Press(int button, Qt::KeyboardModifiers modifiers, QPointF pointer);
  GestureOutcome Move(int buttons, QPointF pointer);
  GestureOutcome Release(int button, QPointF pointer);
  GestureOutcome Key(int qt_key, Qt::KeyboardModifiers modifiers);

  const BlockOverlay& Overlay() const { return overlay_; }
  // Counts every change of the overlay and of the mode.
  quint64 ChangeCount() const { return changes_; }

 private:
  enum class Mode {
    kIdle,
    kMarking,  // a left drag marks the selection from the press cell
    kMoving,   // a left drag from inside the selection moves (or copies) its cells
    kWaiting,  // the press did its work; the drag does nothing until a release
  };

  CellPosition CellAt(QPointF pointer) const;
  CellRect MatrixRect() const;
  GestureOutcome PressFloating(int button);
  void StartMove(CellPosition cell, bool copy);
  void FollowMove(CellPosition cell);
  GestureOutcome FinishMove(CellPosition cell);
  void SetOverlay(BlockOverlay overlay);
  void SetSelection(std::optional<CellRect> selection);
  void Record(std::vector<CellPatch> patches, GestureOutcome& outcome);

  Document& document_;
  bool selecting_ = false;
  Mode mode_ = Mode::kIdle;
  CellPosition press_cell_;
  bool copy_ = false;
  // The selection as it was when a move began, the layer it was taken from, and its cells.
  CellRect moved_from_;
  int moved_layer_ = 0;
  std::shared_ptr<const CellBlock> moved_cells_;
  BlockOverlay overlay_;
  quint64 changes_ = 0;
};

// What the status bar adds after its read-out while there is a selection.
QString SelectionReadout(const CellRect& selection);
// What it adds when a placed block was cut by the matrix's edges; empty when all was written.
QString PlacedPartReadout(const CellBlock& block, const PlacedPart& written);

}  // namespace kletko
