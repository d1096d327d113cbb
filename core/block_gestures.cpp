/*
 * Turns field presses, drags, releases and keys into a rectangular selection, a move or copy of
 * its cells, and a floating block that can be placed, mirrored or turned. Mode_ is a small state
 * machine: each press that this class takes leaves it in kMarking, kMoving or kWaiting, and only a
 * release, Cancel or ClearSelection moves it on. Every visible change goes through SetOverlay, so
 * ChangeCount rises only when the drawn overlay or the mode really changes. The document is
 * written in only two places: a move's release (MoveCells) and a left press on a floating block
 * (PlaceBlock). Record then marks the document modified and hands the patches back in the
 * GestureOutcome.
 */
#include "block_gestures.h"

#include "area_operations.h"
#include "block_operations.h"
#include "texts.h"

namespace kletko {

CellPosition BlockGestures::CellAt(QPointF pointer) const {
  return CellUnderPointer(document_.Geometry(), pointer.x(), pointer.y());
}

// Takes the width and height straight from the geometry, without the layer check of MatrixArea, so
// the rectangle does not depend on the current layer.
CellRect BlockGestures::MatrixRect() const {
  const MatrixGeometry& geometry = document_.Geometry();
  return {1, 1, geometry.Width(), geometry.Height()};
}

// The comparison keeps ChangeCount still on updates that change nothing.
void BlockGestures::SetOverlay(BlockOverlay overlay) {
  if (overlay == overlay_)
    return;
  overlay_ = std::move(overlay);
  ++changes_;
}

// An empty rectangle is stored as no selection, so callers need test only the optional. For
// example, a marked rectangle that lies wholly outside the matrix becomes empty through
// Intersected and then clears the selection.
void BlockGestures::SetSelection(std::optional<CellRect> selection) {
  if (selection && selection->IsEmpty())
    selection.reset();
  BlockOverlay overlay = overlay_;
  overlay.selection = selection;
  SetOverlay(std::move(overlay));
}

void BlockGestures::ToggleSelecting() {
  selecting_ = !selecting_;
  ++changes_;
}

// SetSelection counts its own change; the switch into the selecting mode is counted apart, and
// only when it happens.
void BlockGestures::SelectAll() {
  SetSelection(MatrixRect());
  if (!selecting_) {
    selecting_ = true;
    ++changes_;
  }
}

// Setting kIdle mid-drag makes the coming Release return at once, so an unfinished mark or move
// writes nothing.
void BlockGestures::Cancel() {
  mode_ = Mode::kIdle;
  SetOverlay({});
  if (selecting_) {
    selecting_ = false;
    ++changes_;
  }
}

// A drag that was marking or moving falls to kWaiting, so its further moves do nothing until the
// release.
void BlockGestures::ClearSelection() {
  if (mode_ == Mode::kMarking || mode_ == Mode::kMoving)
    mode_ = Mode::kWaiting;
  SetSelection(std::nullopt);
}

void BlockGestures::StartFloating(CellBlock block, CellPosition at) {
  BlockOverlay overlay = overlay_;
  // Held through a pointer to const, so copies of the overlay share one block; a changed block is
  // always a new one (see Key).
  overlay.floating = FloatingBlock{std::make_shared<const CellBlock>(std::move(block)), at};
  SetOverlay(std::move(overlay));
}

void BlockGestures::DropFloating() {
  BlockOverlay overlay = overlay_;
  overlay.floating.reset();
  SetOverlay(std::move(overlay));
}

void BlockGestures::FitToMatrix() {
  if (overlay_.selection)
    SetSelection(overlay_.selection->Intersected(MatrixRect()));
}

// With no patches the document is not marked modified and outcome.patches stays empty.
void BlockGestures::Record(std::vector<CellPatch> patches, GestureOutcome& outcome) {
  if (patches.empty())
    return;
  document_.SetModified(true);
  outcome.patches = std::move(patches);
}

// Returns unhandled only when neither the mode nor a floating block is on, leaving the press to
// the painting gestures. A floating block takes a press before the selection does; any other
// button than left or right just sets kWaiting.
GestureOutcome BlockGestures::Press(int button, Qt::KeyboardModifiers modifiers, QPointF pointer) {
  GestureOutcome outcome;
  if (!WantsPointer())
    return outcome;
  outcome.handled = true;
  if (mode_ != Mode::kIdle)
    return outcome;  // a second button during a drag
  if (overlay_.floating)
    return PressFloating(button);
  const CellPosition cell = CellAt(pointer);
  mode_ = Mode::kWaiting;
  if (button == kRightButton) {
    SetSelection(std::nullopt);
  } else if (button == kLeftButton) {
    const std::optional<CellRect>& selection = overlay_.selection;
    // A left press inside the selection starts a move; Ctrl held at the press makes it a copy.
    if (selection && selection->Contains(cell.column, cell.row)) {
      StartMove(cell, modifiers & Qt::ControlModifier);
    } else {
      mode_ = Mode::kMarking;
      press_cell_ = cell;
      // Starts a one-cell selection at the press. A press outside the matrix cuts it to empty, and
      // SetSelection turns that into no selection.
      SetSelection(CellRect::Spanning(cell.column, cell.row, cell.column, cell.row)
                       .Intersected(MatrixRect()));
    }
  }
  return outcome;
}

GestureOutcome BlockGestures::PressFloating(int button) {
  GestureOutcome outcome;
  outcome.handled = true;
  mode_ = Mode::kWaiting;
  if (button == kRightButton) {
    DropFloating();
  } else if (button == kLeftButton) {
    const FloatingBlock& floating = *overlay_.floating;
    const int layer = document_.Geometry().CurrentLayer();
    // The block goes on floating after this, and placed is set even when PlaceBlock wrote nothing.
    Record(PlaceBlock(document_, *floating.block, floating.at, layer), outcome);
    outcome.placed = BlockPlacement{floating.block, floating.at, layer};
  }
  return outcome;
}

// The cells and layer are taken once, at the press. FollowMove shows them without rereading the
// document, and the release writes on this layer even if the current layer has changed since.
void BlockGestures::StartMove(CellPosition cell, bool copy) {
  mode_ = Mode::kMoving;
  press_cell_ = cell;
  copy_ = copy;
  moved_from_ = *overlay_.selection;
  moved_layer_ = document_.Geometry().CurrentLayer();
  moved_cells_ =
      std::make_shared<const CellBlock>(CopyBlock(document_, moved_from_, moved_layer_, 1));
}

// While moving, the selection's cells float at their new place and the outline goes with them;
// nothing is written before the release.
void BlockGestures::FollowMove(CellPosition cell) {
  // Offsets from the press cell. The selection is not cut to the matrix while dragging, and with a
  // zero offset no floating copy is shown, so the cells appear only in place.
  const int dx = cell.column - press_cell_.column;
  const int dy = cell.row - press_cell_.row;
  BlockOverlay overlay;
  overlay.selection =
      CellRect{moved_from_.left + dx, moved_from_.top + dy, moved_from_.width, moved_from_.height};
  if (dx != 0 || dy != 0)
    overlay.floating =
        FloatingBlock{moved_cells_, {overlay.selection->left, overlay.selection->top}};
  SetOverlay(std::move(overlay));
}

// For example, a 3×3 selection at (1,1) released at an offset of (−2,0) gives a moved left of −1,
// cut to a selection one column wide. With a zero offset nothing is written and the uncut starting
// selection comes back.
GestureOutcome BlockGestures::FinishMove(CellPosition cell) {
  GestureOutcome outcome;
  const int dx = cell.column - press_cell_.column;
  const int dy = cell.row - press_cell_.row;
  const CellRect moved{moved_from_.left + dx, moved_from_.top + dy, moved_from_.width,
                       moved_from_.height};
  BlockOverlay overlay;
  overlay.selection = moved.Intersected(MatrixRect());
  if (overlay.selection->IsEmpty())
    overlay.selection.reset();
  if (dx != 0 || dy != 0) {
    std::optional<CellPatch> patch =
        MoveCells(document_, moved_layer_, moved_from_, {moved.left, moved.top}, copy_);
    std::vector<CellPatch> patches;
    if (patch)
      patches.push_back(std::move(*patch));
    Record(std::move(patches), outcome);
  } else {
    overlay.selection = moved_from_;
  }
  SetOverlay(std::move(overlay));
  moved_cells_.reset();
  return outcome;
}

// The floating block follows only whole-cell changes, so pointer motion within one cell counts no
// change. A drag in kWaiting is still reported as handled.
GestureOutcome BlockGestures::Move(int, QPointF pointer) {
  GestureOutcome outcome;
  const CellPosition cell = CellAt(pointer);
  if (overlay_.floating && mode_ != Mode::kMoving && overlay_.floating->at != cell) {
    BlockOverlay overlay = overlay_;
    overlay.floating->at = cell;
    SetOverlay(std::move(overlay));
  }
  if (mode_ == Mode::kMarking) {
    SetSelection(CellRect::Spanning(press_cell_.column, press_cell_.row, cell.column, cell.row)
                     .Intersected(MatrixRect()));
  } else if (mode_ == Mode::kMoving) {
    FollowMove(cell);
  }
  outcome.handled = mode_ != Mode::kIdle;
  return outcome;
}

// The release of any button ends what the press began.
GestureOutcome BlockGestures::Release(int, QPointF pointer) {
  GestureOutcome outcome;
  if (mode_ == Mode::kIdle)
    return outcome;
  if (mode_ == Mode::kMoving)
    outcome = FinishMove(CellAt(pointer));
  mode_ = Mode::kIdle;
  outcome.handled = true;
  return outcome;
}

GestureOutcome BlockGestures::Key(int qt_key, Qt::KeyboardModifiers modifiers) {
  GestureOutcome outcome;
  // Masks to the four usual modifiers, so other flags, such as the keypad's, do not stop a match.
  const Qt::KeyboardModifiers held =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (held == Qt::NoModifier && qt_key == Qt::Key_S) {
    ToggleSelecting();
    outcome.handled = true;
  } else if (held == Qt::NoModifier && qt_key == Qt::Key_Escape &&
             (selecting_ || overlay_.selection || overlay_.floating || mode_ != Mode::kIdle)) {
    Cancel();
    outcome.handled = true;
  } else if (overlay_.floating && mode_ != Mode::kMoving &&
             (held == Qt::NoModifier || held == Qt::ShiftModifier)) {
    const CellBlock& block = *overlay_.floating->block;
    std::optional<CellBlock> changed;
    if (held == Qt::NoModifier && qt_key == Qt::Key_X)
      changed = block.MirroredLeftRight();
    else if (held == Qt::NoModifier && qt_key == Qt::Key_Y)
      changed = block.MirroredTopBottom();
    else if (held == Qt::NoModifier && qt_key == Qt::Key_Z)
      changed = block.TurnedClockwise();
    else if (held == Qt::ShiftModifier && qt_key == Qt::Key_Z)
      changed = block.TurnedAnticlockwise();
    if (changed) {
      // The new block keeps the old anchor, so its top-left cell stays on the same matrix cell.
      StartFloating(std::move(*changed), overlay_.floating->at);
      outcome.handled = true;
    }
  }
  return outcome;
}

// Width is passed first, then height.
QString SelectionReadout(const CellRect& selection) {
  return QString::fromUtf8(texts::kSelectionReadout).arg(selection.width).arg(selection.height);
}

QString PlacedPartReadout(const CellBlock& block, const PlacedPart& written) {
  // Empty when every column, row and layer was written. For example, a single-layer 5×4 block with
  // 3×4 written passes 3, 4, then 5, 4.
  if (written == PlacedPart{block.Width(), block.Height(), block.LayerCount()})
    return {};
  if (block.LayerCount() == 1) {
    return QString::fromUtf8(texts::kPlacedPartReadout)
        .arg(written.width)
        .arg(written.height)
        .arg(block.Width())
        .arg(block.Height());
  }
  return QString::fromUtf8(texts::kPlacedPartLayersReadout)
      .arg(written.width)
      .arg(written.height)
      .arg(written.layer_count)
      .arg(block.Width())
      .arg(block.Height())
      .arg(block.LayerCount());
}

}  // namespace kletko
