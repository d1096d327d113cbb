// The symbol editor's controls at their places, in 1/1440 inch relative to their frame.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <limits>

#include "color_table.h"
#include "dialog_font.h"
#include "picture_button.h"
#include "surface_view.h"
#include "tool_edit.h"
#include "tool_edit_drawing.h"
#include "tool_edit_pictures.h"
#include "twips.h"

namespace kletko {

namespace {

// The fixed client size; the controls below are placed inside it in twips and converted to pixels.
constexpr int kClientWidthTwips = 11850;
constexpr int kClientHeightTwips = 6600;
// Slider range 0..10, the grid_value passed to DrawEditorCanvas, with page steps of 5.
constexpr int kGridSteps = 10;
constexpr int kGridLargeStep = 5;
// The bar starts at 1..99 with value 1; Activate narrows it to 1..20 before the window shows.
constexpr int kInitialBarMaximum = 99;
// The label is typed in the dialog face at 13.5 points, 18 pixels at 96 dots per inch.
constexpr int kLabelFontPixelSize = 18;

// Converts a twips rectangle to pixels; every place in this file goes through it.
QRect Twips(int left, int top, int width, int height) {
  return TwipsToPixels(QRect(left, top, width, height));
}

// Names and places a widget and returns it with its own type, so creating, naming and placing fit
// in one expression.
template <typename Widget>
Widget* Place(Widget* widget, const char* object_name, QRect place) {
  widget->setObjectName(QLatin1String(object_name));
  widget->setGeometry(place);
  return widget;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const char* caption, QRect place) {
  return Place(new QGroupBox(QString::fromUtf8(caption), parent), name, place);
}

// Captions wrap within their box and start at its top-left corner.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QRect place) {
  auto* label = Place(new QLabel(QString::fromUtf8(text), parent), name, place);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect place) {
  return Place(new QPushButton(QString::fromUtf8(caption), parent), name, place);
}

}  // namespace

// Children inherit the dialog font; only the label field is given its own size below.
void ToolEdit::CreateControls() {
  setFixedSize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips));
  setFont(DialogFont());
  CreateCanvasFrame();
  CreateToolsFrame();
  CreateInformationFrame();
  CreateSettingsFrame();
  CreateEditingFrame();
}

void ToolEdit::CreateCanvasFrame() {
  QGroupBox* frame =
      MakeFrame(this, "Frame3", "Общий вид условного обозначения", Twips(120, 120, 6135, 6375));
  // Placed relative to the frame; the surface is fitted to the view before the 0..255 scale is set
  // on it.
  canvas_ = new SurfaceView(QStringLiteral("TE"), kCellBackColor, frame);
  canvas_->setGeometry(Twips(120, 255, 5895, 6015));
  canvas_->FitSurface();
  SetCanvasScale(canvas_->Surface());
}

void ToolEdit::CreateToolsFrame() {
  QGroupBox* frame = MakeFrame(this, "Frame1", "Инструменты", Twips(6360, 120, 5415, 2055));
  // Kind buttons 0..3 sit in a row 1320 twips apart; ChooseKind maps each index to kind index + 1.
  for (int i = 0; i < 4; ++i) {
    auto* button = new PictureButton(QStringLiteral("Command1_%1").arg(i), frame);
    button->setGeometry(Twips(120 + 1320 * i, 240, 1215, 735));
    button->SetPicture([i](qreal ratio) { return ToolPicture(i, ratio); });
    connect(button, &QPushButton::clicked, this, [this, i] { ChooseKind(i); });
  }
  for (int i = 0; i < 16; ++i) {
    auto* button = new PictureButton(QStringLiteral("Command2_%1").arg(i), frame);
    // Two rows of eight: button 9 is column 1 of row 1, at (600, 1560) twips. Their faces are
    // painted by Activate, not here.
    button->setGeometry(Twips(120 + 480 * (i % 8), 1080 + 480 * (i / 8), 375, 375));
    connect(button, &QPushButton::clicked, this, [this, i] { ChooseColor(i); });
    color_buttons_[i] = button;
  }
  tool_ = new SurfaceView(QStringLiteral("TOOL"), kCellBackColor, frame);
  tool_->setGeometry(Twips(3960, 1080, 1335, 855));
  // The preview only shows the tool and never takes keyboard focus.
  tool_->setFocusPolicy(Qt::NoFocus);
  tool_->FitSurface();
  SetToolPreviewScale(tool_->Surface());
}

void ToolEdit::CreateInformationFrame() {
  QGroupBox* frame =
      MakeFrame(this, "Frame2", "Информация об обозначении", Twips(6360, 2280, 5415, 1455));
  MakeLabel(frame, "Label1_0", "Буквенное обозначение (если матрица кодируется в текстовую строку)",
            Twips(120, 240, 3495, 495));
  text1_ = Place(new QLineEdit(frame), "Text1", Twips(3240, 240, 2055, 510));
  text1_->setFont(DialogFont(kLabelFontPixelSize));
  // No length limit while typing; StoreEditorSymbol cuts the text to kLabelLength characters and
  // shows the shortened text.
  text1_->setMaxLength(std::numeric_limits<int>::max());
  MakeLabel(frame, "Label1_1", "Общее количество элементов", Twips(120, 720, 2655, 255));
  bar_ = Place(new QProgressBar(frame), "ProgressBar1", Twips(120, 960, 5175, 375));
  bar_->setRange(1, kInitialBarMaximum);
  bar_->setValue(1);
  // The bar only shows how many elements are in use, so its percentage text is hidden.
  bar_->setTextVisible(false);
}

void ToolEdit::CreateSettingsFrame() {
  QGroupBox* frame = MakeFrame(this, "Frame5", "Настройки", Twips(6360, 3840, 5415, 1335));
  check1_ = Place(
      new QCheckBox(QString::fromUtf8("Автоматичкски сохранять перед сменой/закрытием редактора"),
                    frame),
      "Check1", Twips(120, 240, 5175, 255));
  // Auto-store starts ticked, so moving to another code or pressing "Закрыть" writes the symbol
  // first.
  check1_->setChecked(true);
  MakeLabel(frame, "Label3", "Массштабирование сетки", Twips(120, 600, 4575, 255));
  slider_ = Place(new QSlider(Qt::Horizontal, frame), "Slider1", Twips(120, 840, 5175, 375));
  slider_->setRange(0, kGridSteps);
  slider_->setSingleStep(1);
  slider_->setPageStep(kGridLargeStep);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setTickInterval(1);
  // Each slider move redraws the whole editor with the new grid.
  connect(slider_, &QSlider::valueChanged, this, [this] { RedrawEditor(); });
}

void ToolEdit::CreateEditingFrame() {
  QGroupBox* frame = MakeFrame(this, "Frame4", "Редактирование", Twips(6360, 5280, 5415, 1215));
  connect(MakeButton(frame, "Command3", "Удалить последий элемент", Twips(120, 240, 2535, 375)),
          &QPushButton::clicked, this, &ToolEdit::DeleteLastElement);
  connect(MakeButton(frame, "Command6", "Очистиь полностью", Twips(2760, 240, 2535, 375)),
          &QPushButton::clicked, this, &ToolEdit::ClearElements);
  connect(MakeButton(frame, "Command7_0", "<<", Twips(120, 720, 855, 375)), &QPushButton::clicked,
          this, [this] { MoveToCode(-1); });
  // Shows the selected code number, which LoadSymbolIntoEditor sets.
  code_label_ = Place(new QLabel(frame), "Label2", Twips(1080, 720, 615, 375));
  code_label_->setFrameStyle(QFrame::Box | QFrame::Plain);
  code_label_->setAlignment(Qt::AlignCenter);
  connect(MakeButton(frame, "Command7_1", ">>", Twips(1800, 720, 855, 375)), &QPushButton::clicked,
          this, [this] { MoveToCode(+1); });
  // Stores without closing, whether or not the auto-store box is ticked.
  connect(MakeButton(frame, "Command4", "Сохранить", Twips(2760, 720, 1215, 375)),
          &QPushButton::clicked, this, &ToolEdit::StoreEditorSymbol);
  connect(MakeButton(frame, "Command5", "Закрыть", Twips(4080, 720, 1215, 375)),
          &QPushButton::clicked, this, &ToolEdit::CloseByButton);
}

}  // namespace kletko
