/*
 * Doubles pixel drawings with the EPX rule and packs the original, doubled and quadrupled drawings
 * into one icon.
 */
#include "pixel_art.h"

#include <QPixmap>

namespace kletko {

QImage DoublePixelArt(const QImage& picture) {
  // A fixed format makes pixel() return comparable ARGB values, so the equality tests below
  // compare whole colours.
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  const int width = source.width();
  const int height = source.height();
  QImage doubled(width * 2, height * 2, QImage::Format_ARGB32);
  // A neighbour beyond the border counts as the pixel itself.
  auto at = [&](int x, int y, QRgb self) {
    return x < 0 || y < 0 || x >= width || y >= height ? self : source.pixel(x, y);
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb p = source.pixel(x, y);
      const QRgb up = at(x, y - 1, p);
      const QRgb right = at(x + 1, y, p);
      const QRgb left = at(x - 1, y, p);
      const QRgb down = at(x, y + 1, p);
      // Each quarter takes a neighbour's colour only when the two neighbours at its corner agree
      // and each differs from its opposite one. For example, with left and up red and down and
      // right not red, the top-left quarter is red; otherwise it keeps p.
      doubled.setPixel(2 * x, 2 * y, left == up && left != down && up != right ? up : p);
      doubled.setPixel(2 * x + 1, 2 * y, up == right && up != left && right != down ? right : p);
      doubled.setPixel(2 * x, 2 * y + 1, down == left && down != right && left != up ? left : p);
      doubled.setPixel(2 * x + 1, 2 * y + 1,
                       right == down && right != up && down != left ? down : p);
    }
  }
  return doubled;
}

QIcon PixelArtIcon(const QImage& picture) {
  const QImage twice = DoublePixelArt(picture);
  QIcon icon;
  // With three sizes in one icon, Qt can pick the closest pixmap; the fourfold drawing is the
  // doubling applied twice.
  icon.addPixmap(QPixmap::fromImage(picture));
  icon.addPixmap(QPixmap::fromImage(twice));
  icon.addPixmap(QPixmap::fromImage(DoublePixelArt(twice)));
  return icon;
}

}  // namespace kletko
