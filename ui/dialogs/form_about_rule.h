#pragma once

#include <QColor>
#include <QWidget>

namespace kletko {

// One line of the About box's etched rule: a strip painted in one colour, whatever the style.
class FormAboutRule : public QWidget {
  Q_OBJECT

 public:
  FormAboutRule(const QColor& color, QWidget* parent);

  QColor Color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
};

}  // namespace kletko
