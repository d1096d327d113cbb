/*
 * Runs the symbol editor. Mouse presses and releases on the canvas feed the SymbolEditBuffer, and
 * the tool, colour, delete and clear buttons change it; each change is followed by a redraw of the
 * preview, the canvas and the element bar. The buffer is filled from the document's selected code
 * on each Activate and on each move between codes. StoreEditorSymbol writes the shapes and label
 * back, marks the document modified, records a history step and calls the owner's redraw.
 * OpenSymbolEditor keeps one window between openings until its close box destroys it.
 */
#include "tool_edit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "color_table.h"
#include "document_snapshot.h"
#include "history.h"
#include "label_codec.h"
#include "picture_button.h"
#include "surface_view.h"
#include "tool_edit_drawing.h"
#include "window_placement.h"

namespace kletko {

namespace {

// The bar runs 1..20, the range of NextElement().
constexpr int kBarMaximum = kElementsPerSymbol;
constexpr int kLastCode = kCodeCount - 1;

// The first `count` characters of `text`, counting a character outside the Basic Multilingual
// Plane as one, as the label does.
QString FirstCharacters(const QString& text, int count) {
  // Walks UTF-16 units, taking two for a surrogate pair: with "ab", one emoji and "c" and count 3,
  // end goes 1, 2, 4, so "ab" and the emoji are kept. A high surrogate at the very end counts as
  // one unit.
  int end = 0;
  for (int taken = 0; taken < count && end < text.size(); ++taken)
    end += (text[end].isHighSurrogate() && end + 1 < text.size()) ? 2 : 1;
  return text.left(end);
}

}  // namespace

ToolEdit::ToolEdit(Document& document, std::function<void()> after_store, QWidget* owner,
                   History* history)
    : QDialog(owner), document_(document), after_store_(std::move(after_store)), history_(history) {
  setObjectName(QStringLiteral("ToolEdit"));
  setWindowTitle(QString::fromUtf8("Редактор условных обозначений"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  CreateControls();
  connect(canvas_, &SurfaceView::Pressed, this, [this](int, QPointF user) { CanvasPressed(user); });
  connect(canvas_, &SurfaceView::Released, this,
          [this](int, QPointF user) { CanvasReleased(user); });
  // When either view remakes its surface, both user scales are set again and everything is redrawn
  // onto the new surfaces.
  for (SurfaceView* view : {canvas_, tool_}) {
    connect(view, &SurfaceView::SurfaceRemade, this, [this] {
      SetCanvasScale(canvas_->Surface());
      SetToolPreviewScale(tool_->Surface());
      RedrawEditor();
    });
  }
}

void ToolEdit::Activate() {
  // Cleared so that WasClosed reports only on this opening.
  closed_ = false;
  LoadSymbolIntoEditor();
  // Replaces the bar's initial 1..99 range from the layout.
  bar_->setRange(1, kBarMaximum);
  for (int i = 0; i < 16; ++i)
    color_buttons_[i]->SetFaceColor(QColor::fromRgb(ColorTable(static_cast<uint8_t>(i))));
}

void ToolEdit::LoadSymbolIntoEditor() {
  const int code = document_.SelectedCode();
  buffer_.Load(document_.Symbols().Shapes(code));
  code_label_->setText(QString::number(code));
  text1_->setText(LabelToText(document_.Symbols().LabelOf(code)));
  RedrawEditor();
}

void ToolEdit::StoreEditorSymbol() {
  const int code = document_.SelectedCode();
  // The snapshot is taken before either write, so one history step covers shape and label changes
  // together.
  const auto before = history_ != nullptr ? DocumentSnapshot::Of(document_) : nullptr;
  bool changed = document_.SetShapes(code, buffer_.StoredOver(document_.Symbols().Shapes(code)));
  const QString shortened = FirstCharacters(text1_->text(), kLabelLength);
  if (shortened != text1_->text())
    text1_->setText(shortened);
  // SetLabel is evaluated first, so the label is written even when the shapes already changed.
  changed = document_.SetLabel(code, TextToLabel(shortened)) || changed;
  // Changed shapes or a changed label are work to save, so New, Open and closing ask first.
  if (changed)
    document_.SetModified(true);
  if (changed && before != nullptr)
    history_->Push(MakeSnapshotStep(*before, *DocumentSnapshot::Of(document_)));
  // Called after every store, whether or not anything changed.
  if (after_store_)
    after_store_();
}

void ToolEdit::RedrawEditor() {
  DrawToolPreview(tool_->Surface(), current_kind_, current_color_);
  tool_->ShowSurface();
  DrawEditorCanvas(canvas_->Surface(), buffer_.Elements(), buffer_.NextElement(), slider_->value());
  canvas_->ShowSurface();
  bar_->setValue(buffer_.NextElement());
}

void ToolEdit::CanvasPressed(QPointF user) {
  // A press on the canvas's sunken border is not on the canvas.
  if (user.x() < 0 || user.y() < 0 || user.x() >= kCanvasUserSize || user.y() >= kCanvasUserSize)
    return;
  // Flooring a point inside 0..255 (exclusive) gives 0..254; for example 254.6 becomes 254.
  buffer_.Press(static_cast<int>(std::floor(user.x())), static_cast<int>(std::floor(user.y())));
}

void ToolEdit::CanvasReleased(QPointF user) {
  // Releases are not bounds-checked here; the buffer clamps them, so dragging off the canvas ends
  // the shape at its edge.
  if (buffer_.Release(user.x(), user.y(), current_kind_, current_color_))
    RedrawEditor();
}

void ToolEdit::ChooseKind(int index) {
  // Button index 0..3 maps to kind 1..4, since kind 0 marks an empty element.
  current_kind_ = static_cast<uint8_t>(index + 1);
  RedrawEditor();
}

void ToolEdit::ChooseColor(int index) {
  current_color_ = static_cast<uint8_t>(index);
  RedrawEditor();
}

void ToolEdit::DeleteLastElement() {
  buffer_.DeleteLast();
  RedrawEditor();
}

void ToolEdit::ClearElements() {
  buffer_.Clear();
  RedrawEditor();
}

void ToolEdit::MoveToCode(int step) {
  if (check1_->isChecked())
    StoreEditorSymbol();
  // The store happens first even when the step leaves the code range, so at the first or last code
  // the button only stores and the editor stays where it is.
  const int code = document_.SelectedCode() + step;
  if (code < 0 || code > kLastCode)
    return;
  document_.SetSelectedCode(static_cast<uint8_t>(code));
  LoadSymbolIntoEditor();
}

void ToolEdit::CloseByButton() {
  if (check1_->isChecked())
    StoreEditorSymbol();
  accept();
}

void ToolEdit::closeEvent(QCloseEvent* event) {
  closed_ = true;
  QDialog::closeEvent(event);
}

// The keyboard has no commands here: Esc does not close the editor, and Enter presses only a
// button that has the focus.
void ToolEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
      button->click();
    return;
  }
  if (event->key() == Qt::Key_Escape)
    return;
  QDialog::keyPressEvent(event);
}

void ToolEdit::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!centred_) {
    centred_ = true;
    CentreOnScreen(*this);
  }
}

void OpenSymbolEditor(QPointer<ToolEdit>& editor, Document& document,
                      const std::function<void()>& after_store, QWidget* owner, History* history) {
  if (editor.isNull())
    editor = new ToolEdit(document, after_store, owner, history);
  editor->Activate();
  editor->exec();
  // exec can end with the window already destroyed, which nulls the QPointer; only a window closed
  // by its close box is deleted here.
  if (!editor.isNull() && editor->WasClosed())
    delete editor.data();
}

}  // namespace kletko
