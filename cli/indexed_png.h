#pragma once

#include <QIODevice>
#include <QImage>

namespace kletko::cli {

// Encodes a picture of colour indices (QImage::Format_Indexed8 with 1 to 256 colours, every
// pixel an index of its colour table) as a PNG of the fewest bits a pixel that its colour table
// allows: 1, 2, 4 or 8. The rows go unfiltered into zlib's fastest level. Writes as it goes;
// returns whether the picture was fit and all was written.
bool WriteIndexedPng(QIODevice& out, const QImage& picture);

}  // namespace kletko::cli
