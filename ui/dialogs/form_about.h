#pragma once

#include <QDialog>

namespace kletko {

// The About box: the program's emblem, title, version and three lines about its makers, and an
// OK button that Enter and Esc both press. Every way of closing it destroys it.
class FormAbout : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 346;
  static constexpr int kClientHeight = 152;

  explicit FormAbout(QWidget* parent = nullptr);

 private:
  void BuildTexts();
  void BuildRule();
};

}  // namespace kletko
