#pragma once

#include <QImage>
#include <QRgb>
#include <string>
#include <vector>

#include "drawing_surface.h"

namespace kletko {

// A background no entry of the colour table has, so untouched pixels are told apart from black.
inline constexpr QRgb kTestBackground = qRgb(1, 2, 3);

// A surface of width x height pixels at ratio 1 whose user units are its pixels.
inline DrawingSurface PixelSurface(int width, int height) {
  DrawingSurface surface(QSize(width, height), 1, kTestBackground);
  surface.SetUserScale(width, height);
  return surface;
}

// The image as text, one string per pixel row: a hex digit for the colour-table entry of a
// pixel, '.' for kTestBackground and '?' for anything else.
std::vector<std::string> Picture(const QImage& image);

// The colour-table index of a pixel, -1 for the test background, -2 for anything else.
int ColorIndexAt(const QImage& image, int x, int y);

}  // namespace kletko
