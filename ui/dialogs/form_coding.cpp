#include "form_coding.h"

#include <QComboBox>
#include <QLabel>
#include <QShowEvent>
#include <optional>

#include "dialog_font.h"
#include "document.h"
#include "form_coding_text_box.h"
#include "program_emblem.h"
#include "text_coding.h"
#include "twips.h"
#include "window_placement.h"

namespace kletko {

namespace {

// Positions and sizes of the window's design, in 1/1440 inch.
constexpr int kClientWidth = 7725;
constexpr int kClientHeight = 7050;
constexpr QRect kLabelRect(120, 120, 1335, 255);
constexpr QRect kComboRect(1320, 75, 4335, 315);
constexpr QRect kTextRect(120, 480, 7455, 6255);
// How much narrower and shorter than the window's outer size the text box is kept.
constexpr int kTextWidthMargin = 380;
constexpr int kTextHeightMargin = 1000;

// A size the text box can take, in pixels: none when the margin leaves less than nothing.
std::optional<int> BoxSize(int outer_pixels, int margin_twips) {
  const int twips = outer_pixels * kTwipsPerPixel - margin_twips;
  if (twips < 0)
    return std::nullopt;
  return TwipsToPixels(twips);
}

const char* const kCaption = "Кодирование матрицы в текст";
const char* const kLabelText = "Кодирование в";
// In the order of the coding modes: the list index is the mode.
const char* const kModeNames[] = {"Цифровую последовательность", "Символьную последовательность"};

}  // namespace

FormCoding::FormCoding(const Document& document, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      document_(document),
      label_(new QLabel(QString::fromUtf8(kLabelText), this)),
      combo_(new QComboBox(this)),
      text_(new CodingTextBox(this)) {
  setObjectName(QStringLiteral("FormCoding"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowIcon(ProgramEmblem());
  setSizeGripEnabled(false);

  label_->setObjectName(QStringLiteral("Label1"));
  combo_->setObjectName(QStringLiteral("Combo1"));
  combo_->setEditable(false);
  PlaceLabelAndList();
  for (const char* name : kModeNames)
    combo_->addItem(QString::fromUtf8(name));

  text_->setObjectName(QStringLiteral("Text1"));
  text_->setGeometry(TwipsToPixels(kTextRect));

  resize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
  CentreOnScreen(*this);

  combo_->setCurrentIndex(static_cast<int>(CodingMode::DigitSequence));
  ShowCoding(combo_->currentIndex());
  connect(combo_, &QComboBox::currentIndexChanged, this, &FormCoding::ShowCoding);
}

void FormCoding::PlaceLabelAndList() {
  // Both in the dialog face, which the design's places were measured for.
  label_->setFont(DialogFont());
  combo_->setFont(DialogFont());
  label_->setGeometry(TwipsToPixels(kLabelRect));
  combo_->setGeometry(TwipsToPixels(kComboRect));
}

void FormCoding::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitTextBox();
}

void FormCoding::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window system may add its frame only now; centre the whole window once more.
  if (!centred_after_show_ && !event->spontaneous()) {
    centred_after_show_ = true;
    CentreOnScreen(*this);
  }
  FitTextBox();
}

void FormCoding::ShowCoding(int mode) {
  text_->ReplaceText(BuildCodingText(document_, mode));
}

void FormCoding::FitTextBox() {
  // A size the window is too small for is skipped with every step after it.
  const QSize outer = frameGeometry().size();
  const std::optional<int> width = BoxSize(outer.width(), kTextWidthMargin);
  if (!width)
    return;
  text_->resize(*width, text_->height());
  const std::optional<int> height = BoxSize(outer.height(), kTextHeightMargin);
  if (!height)
    return;
  text_->resize(text_->width(), *height);
}

}  // namespace kletko
