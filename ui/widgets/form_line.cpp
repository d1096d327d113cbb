#include "form_line.h"
#include "dialog_font.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <memory>

namespace kletko {

namespace {

// How long a first show waits for the window system to map the window before the work starts.
constexpr int kExposeWaitMs = 500;
// One frame of a 60 Hz screen, for a screen that does not tell its rate.
constexpr qint64 kDefaultFrameMs = 16;

}  // namespace

FormLine::FormLine(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      bar_(new QProgressBar(this)) {
  auto steady = std::make_shared<QElapsedTimer>();
  steady->start();
  clock_ = [steady] { return steady->elapsed(); };
  setObjectName(QStringLiteral("FormLine"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(kClientWidth, kClientHeight);
  setFont(DialogFont());

  bar_->setObjectName(QStringLiteral("ProgressBar1"));
  bar_->setOrientation(Qt::Horizontal);
  bar_->setTextVisible(false);
  bar_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  bar_->setRange(0, 1);
  bar_->setValue(0);
  bar_->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar_);
}

void FormLine::ShowAndPaint() {
  painted_since_show_ = false;
  CentreOnScreen(*this);
  show();
  WaitUntilExposed();
  // The frame is known only now; centre again if it moved the window off the centre.
  CentreOnScreen(*this);
  repaint();
}

void FormLine::SetCaption(const QString& caption) {
  setWindowTitle(caption);
}

void FormLine::SetMaximum(int maximum) {
  maximum_ = std::max(maximum, 0);
  // A range of 0..0 would turn the bar into an animated busy indicator; one step keeps it a
  // plain, empty bar.
  SetBarQuietly([this] {
    bar_->setRange(0, std::max(maximum_, 1));
    bar_->setValue(0);
  });
  RepaintIfLengthChanged();
}

void FormLine::SetValue(int value) {
  SetBarQuietly([this, value] { bar_->setValue(std::clamp(value, 0, maximum_)); });
  RepaintIfLengthChanged();
}

bool FormLine::eventFilter(QObject* watched, QEvent* event) {
  if (watched == bar_ && event->type() == QEvent::Paint)
    painted_length_ = DrawnLength(bar_->value());
  return QWidget::eventFilter(watched, event);
}

void FormLine::closeEvent(QCloseEvent* event) {
  // The caller alone hides the window; the window system's close request is refused.
  if (event->spontaneous())
    event->ignore();
  else
    QWidget::closeEvent(event);
}

void FormLine::WaitUntilExposed() {
  const QDeadlineTimer deadline(kExposeWaitMs);
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QWindow* window = windowHandle();
    if (!window || window->isExposed() || deadline.hasExpired())
      return;
    QThread::msleep(2);
  }
}

int FormLine::DrawnLength(int value) const {
  if (maximum_ <= 0 || value <= 0)
    return 0;
  return static_cast<int>(qint64(value) * bar_->width() / maximum_);
}

// The bar repaints itself at once for every few pixels of a new value; this window decides
// when to paint instead, so the bar's own painting is held off while its value is set.
void FormLine::SetBarQuietly(const std::function<void()>& change) {
  bar_->setUpdatesEnabled(false);
  change();
  bar_->setUpdatesEnabled(true);
}

void FormLine::RepaintIfLengthChanged() {
  const int length = DrawnLength(bar_->value());
  if (length == painted_length_)
    return;
  const qint64 now = clock_();
  const bool end = length == 0 || bar_->value() >= maximum_;
  if (!end && painted_since_show_ && now - painted_at_ms_ < FrameMs())
    return;
  bar_->repaint();
  painted_at_ms_ = now;
  painted_since_show_ = true;
}

qint64 FormLine::FrameMs() const {
  const qreal rate = screen() != nullptr ? screen()->refreshRate() : 0;
  return rate >= 1 ? qint64(1000 / rate) : kDefaultFrameMs;
}

}  // namespace kletko
