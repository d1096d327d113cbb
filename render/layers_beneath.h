#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>
#include <QSizeF>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "document.h"
#include "drawing_surface.h"

namespace kletko {

// The code that a cell of `layer` shows beneath its own when the layers beneath are in sight:
// the code of the nearest layer below that is not 0, else layer 1's code, even when it is 0.
// Nothing when the cell looks as it does alone: on layer 1, or when it and every layer below
// hold 0.
std::optional<uint8_t> CodeBeneath(const MatrixCells& cells, int column, int row, int layer);

// A colour at half its brightness, as the layers beneath are shown.
constexpr QRgb Dimmed(QRgb color) {
  return qRgb(qRed(color) / 2, qGreen(color) / 2, qBlue(color) / 2);
}

// The field with the layers beneath in sight. Each cell that CodeBeneath gives a code for shows
// that code's cell as the field draws it (black ground and symbol), dimmed; over it its own
// symbol at full strength when its code is not 0, without its black ground; then its grid
// lines. Every other cell, so every cell of layer 1, is drawn as PaintField draws it. The dimmed
// cells are drawn once a code and cell size and copied where they stand, until a symbol changes.
class LayersBeneathPainter {
 public:
  void Paint(const Document& document, DrawingSurface& field);

 private:
  // The dimmed cells of one size in device pixels at one scale of the field, in device pixels
  // a user unit; a null image is not drawn yet.
  struct DimmedCells {
    QSize size;
    QSizeF scale;
    std::array<QImage, kCodeCount> cells;
  };

  const QImage& DimmedCell(const SymbolTable& symbols, uint8_t code, QSize size, QSizeF scale);

  std::vector<DimmedCells> sizes_;
  const SymbolTable* symbols_ = nullptr;
  quint64 shapes_count_ = 0;
};

}  // namespace kletko
