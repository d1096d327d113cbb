#pragma once

#include <QImage>

#include "document.h"

namespace kletko {

// The field and the palette drawn the plain way, with QPainter calls under a scaling transform
// (cosmetic one-pixel pens, no antialiasing): the yardstick for the direct-pixel drawing.
void PaintFieldWithQPainter(const Document& document, QImage& image, QRgb background);
void PaintToolsWithQPainter(const SymbolTable& symbols, QImage& image);

}  // namespace kletko
