#pragma once

#include <QWidget>

class QTextBrowser;

namespace kletko {

// The help window: the help document in a read-only rich-text view that fills a fixed window.
// A window of its own in the task bar, shown beside the main window without blocking it;
// closing it destroys it.
class FormHelp : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 800;
  static constexpr int kClientHeight = 600;

  explicit FormHelp(QWidget* parent = nullptr);

  QTextBrowser* View() const { return view_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CentreOnScreen();

  QTextBrowser* view_;
};

}  // namespace kletko
