#pragma once

#include <QRect>
#include <cmath>

namespace kletko {

// Window places are given in 1/1440 inch: 15 to a pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

inline QRect TwipsToPixels(const QRect& twips) {
  return {TwipsToPixels(twips.x()), TwipsToPixels(twips.y()), TwipsToPixels(twips.width()),
          TwipsToPixels(twips.height())};
}

}  // namespace kletko
