/*
 * Paints a caption-less push button in layers: the style's bevel, then an optional face colour
 * inset inside it, then a centred picture, then a focus frame. The picture comes from the caller's
 * maker and is cached together with the device pixel ratio it was made at, so it is remade only
 * after a new maker is set or the ratio changes.
 */
#include "picture_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace kletko {

namespace {
constexpr int kBevelWidth = 2;
}

PictureButton::PictureButton(const QString& object_name, QWidget* parent) : QPushButton(parent) {
  setObjectName(object_name);
}

void PictureButton::SetPicture(PictureMaker picture) {
  make_picture_ = std::move(picture);
  // No device pixel ratio is 0, so this forces the next paint to call the new maker.
  picture_ratio_ = 0;
  update();
}

void PictureButton::SetFaceColor(const QColor& color) {
  face_color_ = color;
  update();
}

void PictureButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  // A pressed face moves one pixel down and right, as a caption would.
  const QPoint shift = isDown() ? QPoint(1, 1) : QPoint();
  if (face_color_.isValid()) {
    // The fill stays one pixel inside the bevel so its edges remain visible: a 40x30 button gets a
    // 34x24 face at (3,3).
    const int inset = kBevelWidth + 1;
    painter.fillRect(rect().adjusted(inset, inset, -inset, -inset).translated(shift), face_color_);
  }
  const qreal ratio = devicePixelRatioF();
  if (make_picture_ && ratio != picture_ratio_) {
    picture_ = make_picture_(ratio);
    picture_ratio_ = ratio;
  }
  if (!picture_.isNull()) {
    // deviceIndependentSize divides the image's pixel size by the ratio recorded on the image, so
    // a 64-pixel picture marked with ratio 2 covers 32 logical pixels.
    QRect place(QPoint(), picture_.deviceIndependentSize().toSize());
    place.moveCenter(rect().center());
    painter.drawImage(place.topLeft() + shift, picture_);
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(4, 4, -4, -4);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

}  // namespace kletko
