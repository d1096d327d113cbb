#pragma once

#include <QWidget>

class QTextBrowser;

namespace kletko {

// The help window: the help document in a read-only rich-text view that fills a fixed window.
// A window of its own in the task bar, shown beside the main window without blocking it, so it
// is made without an owner (an owned window is tied above its owner and kept out of the task
// bar); closing it destroys it.
class FormHelp : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 800;
  static constexpr int kClientHeight = 600;

  explicit FormHelp(QWidget* parent = nullptr);

  QTextBrowser* View() const { return view_; }

 private:
  QTextBrowser* view_;
};

}  // namespace kletko
