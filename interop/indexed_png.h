#pragma once

#include <QIODevice>
#include <QImage>

namespace kletko::interop {

// Encodes a picture of colour indices (QImage::Format_Indexed8 with 1 to 256 colours, every
// pixel an index of its colour table) as a PNG of the fewest bits a pixel that its colour table
// allows: 1, 2, 4 or 8. The rows go unfiltered into zlib's fastest level (or its run-length
// method for a picture that looks like noise), in bands of rows compressed on every core at
// once. Returns whether the picture was fit and all was written;
// nothing is written for a picture that does not fit.
bool WriteIndexedPng(QIODevice& out, const QImage& picture);

}  // namespace kletko::interop
