#pragma once

#include <QWidget>

class QProgressBar;

namespace kletko {

// The progress window: a caption and a bar, driven entirely by a caller that does not return
// to the event loop until it hides the window again. So the window paints itself synchronously
// whenever the bar's drawn length changes.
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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void WaitUntilExposed();
  int DrawnLength(int value) const;
  void RepaintIfLengthChanged();

  QProgressBar* bar_;
  int maximum_ = 0;
  int painted_length_ = -1;
};

}  // namespace kletko
