#pragma once

#include <QIcon>
#include <QImage>

namespace kletko {

// A pixel drawing at twice its size, for screens with two device pixels to a pixel: each pixel
// becomes four, and where two neighbours of the same colour meet at a corner, that quarter
// takes their colour (the EPX rule), so diagonals stay sharp lines instead of steps of blocks.
// Only colours of the drawing appear in the result.
QImage DoublePixelArt(const QImage& picture);

// An icon of a pixel drawing at its own size and at two and four times that size, so that a
// screen of any common pixel ratio gets a drawing made for it rather than one scaled up.
QIcon PixelArtIcon(const QImage& picture);

}  // namespace kletko
