// The main window's block commands (Copy, Cut, Paste and their variants, Delete, select all),
// the selection in the status bar and the block overlay over the field.
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>

#include "added_texts.h"
#include "area_operations.h"
#include "block_clipboard.h"
#include "block_clipboard_data.h"
#include "block_operations.h"
#include "code_numbers.h"
#include "color_table.h"
#include "form_main.h"
#include "form_names.h"
#include "label_codec.h"
#include "patch_step.h"
#include "selection_outline.h"
#include "surface_view.h"
#include "window_dialogs.h"

namespace kletko {

void FormMain::ShowReadout(const QString& readout) {
  readout_ = readout;
  const std::optional<CellRect>& selection = gestures_.Blocks().Selection();
  // The note of a block written in part comes right after the read-out, the selection's size
  // last, as always; the note of a find ends the text.
  const QString shown = readout_ + LayerAndCodeNote() + placement_note_;
  status_panel_->setText((selection ? shown + SelectionReadout(*selection) : shown) + find_note_ +
                         numbers_note_);
}

// Shown with a read-out only, so the panel stays empty until the first one.
QString FormMain::LayerAndCodeNote() const {
  if (readout_.isEmpty())
    return {};
  const MatrixGeometry& geometry = document_.Geometry();
  QString note =
      QString::fromUtf8(texts::kLayerNote).arg(geometry.CurrentLayer()).arg(geometry.LayerCount());
  if (pointer_cell_ && pointer_cell_->column >= 1 && pointer_cell_->column <= geometry.Width() &&
      pointer_cell_->row >= 1 && pointer_cell_->row <= geometry.Height()) {
    const uint8_t code =
        document_.Cells().At(pointer_cell_->column, pointer_cell_->row, geometry.CurrentLayer());
    const QString label = LabelToText(document_.Symbols().LabelOf(code));
    note += label.isEmpty() ? QString::fromUtf8(texts::kCodeNote).arg(code)
                            : QString::fromUtf8(texts::kCodeLabelNote).arg(code).arg(label);
  }
  return note;
}

// The cursor and the status bar follow the selecting mode and the selection.
void FormMain::ShowSelectionState() {
  if (gestures_.Blocks().ChangeCount() == shown_block_changes_)
    return;
  shown_block_changes_ = gestures_.Blocks().ChangeCount();
  if (gestures_.Blocks().Selecting())
    field_->setCursor(Qt::CrossCursor);
  else
    field_->unsetCursor();
  ShowReadout(readout_);
}

// A change of many cells is a step of its own, never part of a stroke.
void FormMain::RecordPatches(std::vector<CellPatch> patches) {
  AddRuleForms(patches);
  FinishStroke();
  history_.Push(MakePatchStep(std::move(patches)));
  ResumeStroke();
}

// The floating block over the cells, the selection's outline over everything.
void FormMain::PaintBlockOverlay() {
  DrawingSurface& surface = field_->Surface();
  const BlockOverlay& overlay = gestures_.Blocks().Overlay();
  if (overlay.floating) {
    floating_painter_.Paint(surface, document_.Geometry(), *overlay.floating->block,
                            overlay.floating->at, document_.Symbols());
  }
  if (overlay.selection)
    PaintSelectionOutline(surface, document_.Geometry(), *overlay.selection);
}

// The place where a pasted text's block was written gives back that text, its numbers anew,
// whichever of its layers the copy asked for: the text's own layers are copied.
void FormMain::Copy(int first_layer, int layer_count) {
  const std::optional<CellRect>& selection = gestures_.Blocks().Selection();
  if (!selection)
    return;
  if (const std::optional<LayerSpan> pasted = pasted_text_.LayersOfPlace(
          *selection, first_layer, layer_count, document_.Geometry().LayerCount())) {
    first_layer = pasted->first;
    layer_count = pasted->count;
  }
  CopyLayers(first_layer, layer_count);
}

void FormMain::CopyLayers(int first_layer, int layer_count) {
  const std::optional<CellRect>& selection = gestures_.Blocks().Selection();
  if (!selection)
    return;
  const CellBlock block = CopyBlock(document_, *selection, first_layer, layer_count);
  if (block.IsEmpty())
    return;
  const std::optional<QByteArray> source =
      pasted_text_.TextFor(block, *selection, first_layer, block.LayerCount());
  QGuiApplication::clipboard()->setMimeData(
      MakeBlockClipboardData(block, document_.Symbols(), source.value_or(QByteArray())).release());
}

void FormMain::NotePlacement(const CellBlock& block, CellPosition at, int first_layer) {
  pasted_text_.Placed(block, at, first_layer);
  placement_note_ =
      PlacedPartReadout(block, PartInsideMatrix(document_.Geometry(), block, at, first_layer));
  ShowReadout(readout_);
}

void FormMain::ForgetPastedText() {
  pasted_text_.Forget();
  placement_note_.clear();
  ShowReadout(readout_);
}

// With a selection Cut copies it and clears its cells as one step; either way it marks the
// document, as Cut always has.
void FormMain::Cut() {
  if (const std::optional<CellRect> selection = gestures_.Blocks().Selection()) {
    // What is cleared is what is copied: the current layer alone.
    const int layer = document_.Geometry().CurrentLayer();
    CopyLayers(layer, 1);
    if (std::optional<CellPatch> patch = FillRectangle(document_, layer, *selection, 0))
      RecordPatches({std::move(*patch)});
  }
  MarkModified();
}

// A block on the clipboard floats under the pointer, and the document is marked when a placement
// changes its cells; a table that cannot be a block is reported and nothing changes; anything
// else only marks the document, as Paste always has.
void FormMain::Paste() {
  std::optional<ClipboardBlock> pasted = ReadPastedBlock();
  if (!pasted)
    return;
  ClipboardBlock& read = *pasted;
  if (!read.error.isEmpty()) {
    dialogs_->ShowError(read.error);
    return;
  }
  if (read.block) {
    NoteCodesWithoutShapes(HoldsCodesWithoutShapes(*read.block, document_.Symbols()));
    pasted_text_.Pasted(std::move(read.source));
    placement_note_.clear();
    gestures_.Blocks().StartFloating(std::move(*read.block), PasteCell());
  } else {
    MarkModified();
  }
  ShowSelectionState();
}

// A block written where it changes no cell marks nothing and adds no step.
void FormMain::PasteInPlace() {
  std::optional<ClipboardBlock> pasted = ReadPastedBlock();
  if (!pasted)
    return;
  ClipboardBlock& read = *pasted;
  if (!read.error.isEmpty()) {
    dialogs_->ShowError(read.error);
    return;
  }
  if (!read.block)
    return;
  NoteCodesWithoutShapes(HoldsCodesWithoutShapes(*read.block, document_.Symbols()));
  const MatrixGeometry& geometry = document_.Geometry();
  CellPosition at{geometry.FirstColumn(), geometry.FirstRow()};
  // A flat table takes the width of the selection, or of the matrix, that has its cells.
  if (const std::optional<CellRect>& selection = gestures_.Blocks().Selection()) {
    FoldIntoPlace(read, selection->width, selection->height);
    at = {selection->left, selection->top};
  } else if (FoldIntoPlace(read, geometry.Width(), geometry.Height())) {
    at = {1, 1};
  } else if (const std::optional<CellPosition>& source = read.block->Source();
             source && CellRect{1, 1, geometry.Width(), geometry.Height()}.Contains(source->column,
                                                                                    source->row))
    at = *source;  // a place outside this matrix, copied from a larger one, is no place here
  const int layer = geometry.CurrentLayer();
  std::vector<CellPatch> patches = PlaceBlock(document_, *read.block, at, layer);
  const bool changed = !patches.empty();
  if (changed)
    RecordPatches(std::move(patches));
  pasted_text_.Pasted(std::move(read.source));
  NotePlacement(*read.block, at, layer);
  if (changed)
    MarkModified();
}

std::optional<ClipboardBlock> FormMain::ReadPastedBlock() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ClipboardBlock read = ReadClipboardBlock(data, given_names_);
  if (read.missing_names.isEmpty())
    return read;
  // The window of names runs an event loop, in which the clipboard may change: the text that
  // was pasted is kept and read again.
  QMimeData text;
  const QString plain_text = QStringLiteral("text/plain");
  if (data->hasFormat(plain_text))
    text.setData(plain_text, data->data(plain_text));
  else
    text.setText(data->text());
  // Each round gives values to names that had none, so it ends; names that have a value and are
  // still wanted (a #define of the text that gives none) leave the refusal to be shown.
  for (;;) {
    QStringList asked;
    for (const QString& name : read.missing_names) {
      if (!given_names_.ValueOf(name.toStdString()))
        asked << name;
    }
    if (asked.isEmpty())
      return read;
    if (!AskNameValues(asked))
      return std::nullopt;
    read = ReadClipboardBlock(&text, given_names_);
  }
}

bool FormMain::AskNameValues(const QStringList& names) {
  FormNames window(names, given_names_, *dialogs_, this);
  if (window.exec() != QDialog::Accepted)
    return false;
  for (const auto& [name, value] : window.Values().All())
    given_names_.Set(name, value);
  return true;
}

void FormMain::DeleteSelection() {
  const std::optional<CellRect>& selection = gestures_.Blocks().Selection();
  if (!selection)
    return;
  if (std::optional<CellPatch> patch =
          FillRectangle(document_, document_.Geometry().CurrentLayer(), *selection, 0)) {
    RecordPatches({std::move(*patch)});
    MarkModified();
  }
}

CellPosition FormMain::PasteCell() const {
  const QPoint pointer = field_->mapFromGlobal(QCursor::pos());
  const MatrixGeometry& geometry = document_.Geometry();
  if (field_->contentsRect().contains(pointer)) {
    const QPointF user =
        field_->Surface().ToUser(QPointF(pointer - field_->contentsRect().topLeft()));
    return CellUnderPointer(geometry, user.x(), user.y());
  }
  return {geometry.FirstColumn(), geometry.FirstRow()};
}

}  // namespace kletko
