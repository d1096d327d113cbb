/*
 * Derives one colour per code for display at small scale. AverageCodeColours paints the whole tool
 * palette at its window size and averages each code's pixel box. AverageSymbolCovers draws each
 * symbol alone and records how much of the cell it covers and its mean colour. ColourOver blends
 * such a cover with a ground colour.
 */
#include "code_colours.h"

#include <cmath>
#include <cstring>

#include "draw_symbol.h"
#include "drawing_surface.h"
#include "palette_painting.h"

namespace kletko {

namespace {

// The palette's size in the main window, in pixels, and its grid.
constexpr int kPalettePixelWidth = 144;
constexpr int kPalettePixelHeight = 518;
constexpr int kPaletteColumns = 8;
constexpr double kCellUserSide = 16;
// The side of the cell a symbol's cover is measured on: 256 pixels, so the share is a count.
constexpr int kCoverSide = 16;

// The first pixel of a palette cell edge given in user units, as the surface maps it.
int EdgePixel(double user, double user_size, int pixels) {
  // Flooring gives the right edge of one cell the same pixel as the left edge of the next, so each
  // pixel belongs to exactly one cell. For example, 16 units of 128 over 144 pixels gives
  // floor(18) = 18.
  return static_cast<int>(std::floor(user * pixels / user_size));
}

QRgb AverageOf(const QImage& image, int left, int top, int right, int bottom) {
  quint64 red = 0, green = 0, blue = 0;
  for (int y = top; y < bottom; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = left; x < right; ++x) {
      red += qRed(line[x]);
      green += qGreen(line[x]);
      blue += qBlue(line[x]);
    }
  }
  // An empty box yields black rather than a division by zero.
  const quint64 count = static_cast<quint64>(right - left) * (bottom - top);
  if (count == 0)
    return qRgb(0, 0, 0);
  // Adding half the count rounds to nearest: a red sum of 10 over 4 pixels gives (10 + 2) / 4 = 3.
  return qRgb(static_cast<int>((red + count / 2) / count),
              static_cast<int>((green + count / 2) / count),
              static_cast<int>((blue + count / 2) / count));
}

}  // namespace

CodeColours AverageCodeColours(const SymbolTable& symbols) {
  DrawingSurface palette(QSize(kPalettePixelWidth, kPalettePixelHeight), 1, qRgb(0, 0, 0));
  PaintTools(symbols, palette);
  const QImage& image = palette.Image();
  CodeColours colours{};
  for (int code = 0; code < kCodeCount; ++code) {
    // Eight cells a row: code 10 lies in column 2, row 1, at left 32 and top 16.
    const double left = kCellUserSide * (code % kPaletteColumns);
    const double top = kCellUserSide * (code / kPaletteColumns);
    colours[code] = AverageOf(image, EdgePixel(left, kPaletteUserWidth, image.width()),
                              EdgePixel(top, kPaletteUserHeight, image.height()),
                              EdgePixel(left + kCellUserSide, kPaletteUserWidth, image.width()),
                              EdgePixel(top + kCellUserSide, kPaletteUserHeight, image.height()));
  }
  return colours;
}

// The symbol alone on a cell whose pixels start transparent: every pixel it draws is opaque.
SymbolCovers AverageSymbolCovers(const SymbolTable& symbols) {
  DrawingSurface cell(QSize(kCoverSide, kCoverSide), 1, qRgb(0, 0, 0));
  cell.SetUserScale(1, 1);
  SymbolCovers covers{};
  for (int code = 0; code < kCodeCount; ++code) {
    QImage& image = cell.WritableImage();
    // Cleared for every code, so the previous symbol's pixels never count and undrawn pixels keep
    // alpha 0.
    std::memset(image.bits(), 0, image.sizeInBytes());
    DrawSymbol(cell, symbols.Shapes(code), 0, 0, 1, kElementsPerSymbol, EmptyElementRule::Skipped);
    int count = 0;
    quint64 red = 0, green = 0, blue = 0;
    for (int y = 0; y < kCoverSide; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < kCoverSide; ++x) {
        if (qAlpha(line[x]) == 0)
          continue;
        ++count;
        red += qRed(line[x]);
        green += qGreen(line[x]);
        blue += qBlue(line[x]);
      }
    }
    SymbolCover& cover = covers[code];
    // With 16 × 16 = 256 pixels the share equals the count: 64 drawn pixels give 64, a quarter.
    cover.share = count * 256 / (kCoverSide * kCoverSide);
    // An undrawn symbol keeps share 0 and black.
    if (count > 0) {
      const quint64 half = count / 2;
      cover.colour =
          qRgb(static_cast<int>((red + half) / count), static_cast<int>((green + half) / count),
               static_cast<int>((blue + half) / count));
    }
  }
  return covers;
}

QRgb ColourOver(const SymbolCover& cover, QRgb ground) {
  const int share = cover.share;
  const auto mix = [share](int symbol, int under) {
    // With share 64, symbol 255 and ground 0: (16320 + 128) / 256 = 64.
    return (symbol * share + under * (256 - share) + 128) / 256;
  };
  return qRgb(mix(qRed(cover.colour), qRed(ground)), mix(qGreen(cover.colour), qGreen(ground)),
              mix(qBlue(cover.colour), qBlue(ground)));
}

}  // namespace kletko
