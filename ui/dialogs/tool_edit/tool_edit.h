#pragma once

#include <QDialog>
#include <QPointF>
#include <QPointer>
#include <array>
#include <functional>

#include "document.h"
#include "symbol_edit_buffer.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSlider;

namespace kletko {

class History;
class PictureButton;
class SurfaceView;

// The symbol editor: draws the shapes of the selected code with the mouse on a 256 x 256
// canvas and gives the code its label. It works on a copy and writes it back on "Сохранить",
// or before moving to another code or closing when the auto-store box is ticked.
class ToolEdit : public QDialog {
  Q_OBJECT

 public:
  // after_store redraws what shows the symbols in the owner (palette, preview, caption).
  // A store that changes the symbol is recorded in `history` when there is one.
  ToolEdit(Document& document, std::function<void()> after_store, QWidget* owner,
           History* history = nullptr);

  // Every opening: the selected code's symbol is loaded afresh and the colour buttons painted.
  void Activate();
  // Whether the title-bar close box (or a close from outside) ended the last opening; such a
  // window is destroyed, while "Закрыть" only hides it.
  bool WasClosed() const { return closed_; }

  const SymbolEditBuffer& Buffer() const { return buffer_; }
  uint8_t CurrentKind() const { return current_kind_; }
  uint8_t CurrentColor() const { return current_color_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void CreateCanvasFrame();
  void CreateToolsFrame();
  void CreateInformationFrame();
  void CreateSettingsFrame();
  void CreateEditingFrame();

  void LoadSymbolIntoEditor();
  void StoreEditorSymbol();
  void RedrawEditor();

  void CanvasPressed(QPointF user);
  void CanvasReleased(QPointF user);
  void ChooseKind(int index);
  void ChooseColor(int index);
  void DeleteLastElement();
  void ClearElements();
  void MoveToCode(int step);
  void CloseByButton();

  Document& document_;
  std::function<void()> after_store_;
  History* history_ = nullptr;
  SymbolEditBuffer buffer_;
  uint8_t current_kind_ = 1;
  uint8_t current_color_ = 15;
  bool closed_ = false;
  bool centred_ = false;

  SurfaceView* canvas_ = nullptr;
  SurfaceView* tool_ = nullptr;
  std::array<PictureButton*, 16> color_buttons_{};
  QLineEdit* text1_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QSlider* slider_ = nullptr;
  QLabel* code_label_ = nullptr;
};

// Opens the symbol editor modally on the document's selected code, creating it when `editor`
// holds none; a window closed by its close box is destroyed, one hidden by "Закрыть" is kept
// with its tool, colour, auto-store box and grid for the next opening.
void OpenSymbolEditor(QPointer<ToolEdit>& editor, Document& document,
                      const std::function<void()>& after_store, QWidget* owner,
                      History* history = nullptr);

}  // namespace kletko
