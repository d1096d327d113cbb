#pragma once

#include <QColor>
#include <QImage>
#include <QPushButton>
#include <functional>

namespace kletko {

// A graphical push button without a caption: a raised face showing a picture in its middle or
// filled with a face colour, pressed in like any push button.
class PictureButton : public QPushButton {
  Q_OBJECT

 public:
  PictureButton(const QString& object_name, QWidget* parent);

  // The picture is drawn for the screen the button is on: `picture` is called with the screen's
  // device pixel ratio whenever the button first paints at that ratio.
  using PictureMaker = std::function<QImage(qreal ratio)>;
  void SetPicture(PictureMaker picture);
  void SetFaceColor(const QColor& color);
  QColor FaceColor() const { return face_color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PictureMaker make_picture_;
  QImage picture_;
  qreal picture_ratio_ = 0;
  QColor face_color_;
};

}  // namespace kletko
