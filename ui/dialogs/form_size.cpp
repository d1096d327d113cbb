#include "form_size.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <optional>

#include "dialog_font.h"
#include "document.h"
#include "number_text.h"

namespace kletko {

namespace {

constexpr char kCaption[] = "Размеры матрицы";
constexpr char kByteSizeCaption[] = "Размер полученной матрицы в байтах:";
constexpr char kOkText[] = "OK";
constexpr char kCancelText[] = "Отмена";

// One bar of the dialog: its caption label, the range it admits and its row.
struct BarLayout {
  int caption_index;  // index of the caption label Label1
  const char* caption;
  int minimum;
  int maximum;
  int top;          // of the bar and its value label
  int caption_top;  // of the caption label
  bool wraps;       // the caption takes two lines
};

// The bars' indices.
constexpr int kWidthBar = 0;
constexpr int kHeightBar = 1;
constexpr int kViewWidthBar = 2;
constexpr int kViewHeightBar = 3;
constexpr int kLayersBar = 4;

constexpr BarLayout kBars[FormSize::kBarCount] = {
    {0, "Ширина", 2, 1000, 8, 8, false},
    {1, "Высота", 2, 1000, 40, 40, false},
    {2, "Видимая в редакторе ширина", 1, 40, 80, 72, true},
    {3, "Видимая в редакторе высота", 1, 30, 112, 104, true},
    {6, "Количество слоёв", 1, 3, 152, 152, false},
};

constexpr int kCaptionWidth = 97;
constexpr int kValueLeft = 112;
constexpr int kValueWidth = 57;
constexpr int kRowHeight = 17;
constexpr int kWrappedCaptionHeight = 25;
constexpr int kBarLeft = 176;
constexpr int kBarWidth = 233;

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// The keys of a focused bar, as on a classic scroll bar: left and up lower the value, right and
// down raise it. (A QScrollBar on its own reverses left and right.)
std::optional<QAbstractSlider::SliderAction> BarActionOfKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Right:
    case Qt::Key_Down:
      return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp:
      return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown:
      return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_Home:
      return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End:
      return QAbstractSlider::SliderToMaximum;
    default:
      return std::nullopt;
  }
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& place) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(place);
  return label;
}

// A label with a thin sunken border, as the read-outs have.
void GiveThinBorder(QLabel* label) {
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setLineWidth(1);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const char* text, int left) {
  auto* button = new QPushButton(Text(text), parent);
  button->setObjectName(name);
  button->setGeometry(left, 224, 73, 25);
  // No button is the default one: Enter presses only the focused button (see keyPressEvent).
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

}  // namespace

FormSize::FormSize(Document& document, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      document_(document) {
  setObjectName(QStringLiteral("FormSize"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Text(kCaption));
  setFixedSize(kClientWidth, kClientHeight);
  setFont(DialogFont());
  BuildControls();
  LoadGeometry();
  PlaceOnScreen();
}

void FormSize::BuildControls() {
  for (int i = 0; i < kBarCount; ++i) {
    const BarLayout& row = kBars[i];
    // A two-line caption is given room for two lines of the type, should they be taller.
    const int caption_height =
        row.wraps
            ? std::max(kWrappedCaptionHeight, fontMetrics().lineSpacing() + fontMetrics().height())
            : kRowHeight;
    QLabel* caption = MakeLabel(this, QStringLiteral("Label1_%1").arg(row.caption_index),
                                QRect(0, row.caption_top, kCaptionWidth, caption_height));
    caption->setText(Text(row.caption));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setWordWrap(row.wraps);

    value_labels_[i] = MakeLabel(this, QStringLiteral("Label2_%1").arg(i),
                                 QRect(kValueLeft, row.top, kValueWidth, kRowHeight));
    value_labels_[i]->setAlignment(Qt::AlignCenter);
    GiveThinBorder(value_labels_[i]);

    auto* bar = new QScrollBar(Qt::Horizontal, this);
    bar->setObjectName(QStringLiteral("Scroll_%1").arg(i));
    bar->setGeometry(kBarLeft, row.top, kBarWidth, kRowHeight);
    bar->setMinimum(row.minimum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setTracking(true);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->installEventFilter(this);
    bars_[i] = bar;
  }
  // Every change of a value, and every step of a thumb drag, refreshes the read-outs; wired once
  // all bars exist, since the read-outs take in three of them.
  for (QScrollBar* bar : bars_) {
    connect(bar, &QScrollBar::valueChanged, this, &FormSize::UpdateSizeLabels);
    connect(bar, &QScrollBar::sliderMoved, this, &FormSize::UpdateSizeLabels);
  }

  MakeLabel(this, QStringLiteral("Label3"), QRect(8, 184, 209, kRowHeight))
      ->setText(Text(kByteSizeCaption));
  byte_size_ = MakeLabel(this, QStringLiteral("Label4"), QRect(224, 184, 177, kRowHeight));
  byte_size_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  GiveThinBorder(byte_size_);

  auto* rule = new QFrame(this);
  rule->setObjectName(QStringLiteral("Line1"));
  rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  rule->setGeometry(8, 215, 401, 3);

  ok_ = MakeButton(this, QStringLiteral("cmdOK"), kOkText, 256);
  cancel_ = MakeButton(this, QStringLiteral("cmdCancel"), kCancelText, 336);
  connect(ok_, &QPushButton::clicked, this, [this] {
    StoreGeometry();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Each maximum is set before the value that it must admit. A value outside a bar's range (only
// a foreign file brings one) is shown pulled into the range, and OK stores what the bar shows.
void FormSize::LoadGeometry() {
  const MatrixGeometry& geometry = document_.Geometry();
  const int values[kBarCount] = {geometry.Width(), geometry.Height(), geometry.ViewWidth(),
                                 geometry.ViewHeight(), geometry.LayerCount()};
  for (int i = 0; i < kBarCount; ++i) {
    bars_[i]->setMaximum(kBars[i].maximum);
    bars_[i]->setValue(values[i]);
  }
  UpdateSizeLabels();
}

void FormSize::UpdateSizeLabels() {
  // The thumb's position is the value, also in the middle of a drag.
  for (int i = 0; i < kBarCount; ++i)
    value_labels_[i]->setText(FormatNumber(bars_[i]->sliderPosition()));
  const qint32 bytes = qint32(bars_[kWidthBar]->sliderPosition()) *
                       qint32(bars_[kHeightBar]->sliderPosition()) *
                       qint32(bars_[kLayersBar]->sliderPosition());
  byte_size_->setText(FormatNumber(bytes));
}

// The geometry pulls the first column, first row and current layer into the new dimensions.
// A new width, height or layer count changes what a save writes, so it marks the document as
// modified; the view size alone does not.
void FormSize::StoreGeometry() {
  MatrixGeometry& geometry = document_.Geometry();
  const int width = bars_[kWidthBar]->value();
  const int height = bars_[kHeightBar]->value();
  const int layer_count = bars_[kLayersBar]->value();
  const bool dimensions_changed = width != geometry.Width() || height != geometry.Height() ||
                                  layer_count != geometry.LayerCount();
  geometry.SetWidth(width);
  geometry.SetHeight(height);
  geometry.SetViewWidth(bars_[kViewWidthBar]->value());
  geometry.SetViewHeight(bars_[kViewHeightBar]->value());
  geometry.SetLayerCount(layer_count);
  if (dimensions_changed)
    document_.SetModified(true);
}

// Opens at a fixed place on the screen of its owner, not centred.
void FormSize::PlaceOnScreen() {
  QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : nullptr;
  if (screen == nullptr)
    screen = QGuiApplication::primaryScreen();
  const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
  setGeometry(QRect(origin + QPoint(kClientLeft, kClientTop), size()));
}

// No button is the default: Enter presses the button that has the focus and nothing else.
void FormSize::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (focusWidget() == ok_ || focusWidget() == cancel_)) {
    static_cast<QPushButton*>(focusWidget())->click();
    return;
  }
  if (enter)
    return;
  QDialog::keyPressEvent(event);
}

bool FormSize::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress)
    return false;
  auto* bar = qobject_cast<QScrollBar*>(watched);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (bar == nullptr || key->modifiers() != Qt::NoModifier)
    return false;
  const auto action = BarActionOfKey(key->key());
  if (!action)
    return false;
  bar->triggerAction(*action);
  return true;
}

}  // namespace kletko
