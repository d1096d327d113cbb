#pragma once

#include <QWidget>
#include <functional>

class QProgressBar;

namespace kletko {

// The progress window: a caption and a bar, driven entirely by a caller that does not return
// to the event loop until it hides the window again. So the window paints itself synchronously
// when the bar's drawn length changes, at most once per frame of its screen: the empty and the
// full bar are always painted, the lengths between as often as the screen can show them.
class FormLine : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 433;
  static constexpr int kClientHeight = 25;

  explicit FormLine(QWidget* owner);

  // Centres the window on its owner's screen, shows it and returns once it is painted.
  void ShowAndPaint();
  void SetCaption(const QString& caption);
  // A maximum of 0 (or below) shows an empty bar.
  void SetMaximum(int maximum);
  // Values outside 0..maximum are pulled into that range.
  void SetValue(int value);

  QProgressBar* Bar() const { return bar_; }
  // The clock that paces the painting, in milliseconds; a steady clock unless replaced.
  using Clock = std::function<qint64()>;
  void SetClock(Clock clock) { clock_ = std::move(clock); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void WaitUntilExposed();
  int DrawnLength(int value) const;
  void SetBarQuietly(const std::function<void()>& change);
  void RepaintIfLengthChanged();
  qint64 FrameMs() const;

  QProgressBar* bar_;
  int maximum_ = 0;
  int painted_length_ = -1;
  Clock clock_;
  qint64 painted_at_ms_ = 0;
  bool painted_since_show_ = false;
};

}  // namespace kletko
