/*
 * Draws the black-on-white pictures of the tool buttons, one shape per index, into images sized
 * for the screen's device pixel ratio.
 */
#include "tool_edit_pictures.h"

#include <QPainter>

namespace kletko {

namespace {

const QRect kShapeBox(20, 9, 37, 27);

}  // namespace

QImage ToolPicture(int index, qreal ratio) {
  QImage picture(qRound(kToolPictureWidth * ratio), qRound(kToolPictureHeight * ratio),
                 QImage::Format_RGB32);
  // Painting then uses the 77 by 45 logical coordinates at any ratio; at 1.5 the image is 116 by
  // 68 device pixels.
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(QPen(Qt::black, 1));
  switch (index) {
    case 0:
      painter.fillRect(QRect(36, 20, 5, 5), Qt::black);
      break;
    case 1:
      painter.drawLine(kShapeBox.bottomLeft(), kShapeBox.topRight());
      break;
    case 2:
      painter.drawRect(kShapeBox);
      break;
    // Index 3, and any other index, including negative ones, gets the filled rectangle.
    default:
      painter.fillRect(kShapeBox, Qt::black);
      break;
  }
  return picture;
}

}  // namespace kletko
