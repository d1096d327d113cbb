#pragma once

#include <QWidget>

class QTextBrowser;

namespace kletko {

// The page of what the program adds to the described one, in a read-only view of a window of
// its own; the main window composes the page. Closing it destroys it.
class FormAddedFeatures : public QWidget {
  Q_OBJECT

 public:
  FormAddedFeatures(const QString& html, QWidget* parent = nullptr);

  QTextBrowser* View() const { return view_; }

 private:
  QTextBrowser* view_;
};

}  // namespace kletko
