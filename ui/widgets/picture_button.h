#pragma once

#include <QColor>
#include <QImage>
#include <QPushButton>

namespace kletko {

// A graphical push button without a caption: a raised face showing a picture in its middle or
// filled with a face colour, pressed in like any push button.
class PictureButton : public QPushButton {
  Q_OBJECT

 public:
  PictureButton(const QString& object_name, QWidget* parent);

  void SetPicture(const QImage& picture);
  void SetFaceColor(const QColor& color);
  QColor FaceColor() const { return face_color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  QColor face_color_;
};

}  // namespace kletko
