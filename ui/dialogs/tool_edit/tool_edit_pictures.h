#pragma once

#include <QImage>

namespace kletko {

inline constexpr int kToolPictureWidth = 77;
inline constexpr int kToolPictureHeight = 45;

// The black-on-white picture of tool button `index`: 0 a dot, 1 a line rising to the right,
// 2 a rectangle outline, 3 a filled rectangle; drawn for a screen of `ratio` device pixels to
// a pixel.
QImage ToolPicture(int index, qreal ratio = 1.0);

}  // namespace kletko
