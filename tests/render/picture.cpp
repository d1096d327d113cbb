/*
 * Reads rendered test images back as colour-table indices: -1 for kTestBackground, -2 for any
 * other colour. Picture builds on this to turn a whole image into rows of characters.
 */
#include "picture.h"

#include "color_table.h"

namespace kletko {

int ColorIndexAt(const QImage& image, int x, int y) {
  const QRgb pixel = image.pixel(x, y);
  // The background is tested first. Since it matches no table entry, the order of the checks
  // cannot change a result.
  if (pixel == kTestBackground)
    return -1;
  for (int i = 0; i < 16; ++i) {
    if (pixel == kColorTable[i])
      return i;
  }
  return -2;
}

std::vector<std::string> Picture(const QImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
      const int index = ColorIndexAt(image, x, y);
      // A pixel of index -2 shows as '?', so an unexpected colour stands out in a failed
      // comparison.
      row += index == -1 ? '.' : index == -2 ? '?' : "0123456789abcdef"[index];
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace kletko
