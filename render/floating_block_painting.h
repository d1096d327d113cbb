#pragma once

#include <QImage>
#include <array>

#include "cell_block.h"
#include "cell_editing.h"
#include "drawing_surface.h"
#include "matrix_geometry.h"
#include "symbol_table.h"

namespace kletko {

// Draws a block that floats over the painted field before it is placed: the cells of its first
// layer that fall inside the matrix and the view, each drawn as the field draws a cell and
// mixed half and half with the field's pixels under it, and a solid yellow outline around the
// whole block. Each code's cell is drawn once for a cell size and symbol and kept for the next
// repaint, so a floating block costs far less than painting its cells.
class FloatingBlockPainter {
 public:
  // `top_left` is the matrix cell under the block's top-left cell.
  void Paint(DrawingSurface& field, const MatrixGeometry& geometry, const CellBlock& block,
             CellPosition top_left, const SymbolTable& symbols);

 private:
  struct Tile {
    QImage image;
    Symbol symbol{};
  };
  const QImage& TileOf(int code, const Symbol& symbol);

  std::array<Tile, kCodeCount> tiles_;
  // Device pixels per cell that the tiles were drawn for.
  double cell_width_ = 0;
  double cell_height_ = 0;
};

}  // namespace kletko
