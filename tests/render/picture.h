#pragma once

#include <QImage>
#include <QRgb>
#include <string>
#include <vector>

namespace kletko {

// A background no entry of the colour table has, so untouched pixels are told apart from black.
inline constexpr QRgb kTestBackground = qRgb(1, 2, 3);

// The image as text, one string per pixel row: a hex digit for the colour-table entry of a
// pixel, '.' for kTestBackground and '?' for anything else.
std::vector<std::string> Picture(const QImage& image);

// The colour-table index of a pixel, -1 for the test background, -2 for anything else.
int ColorIndexAt(const QImage& image, int x, int y);

}  // namespace kletko
