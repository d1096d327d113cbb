#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "cell_rect.h"
#include "code_tiles.h"
#include "drawing_surface.h"
#include "matrix_cells.h"
#include "symbol_table.h"

namespace kletko {

// Draws the cell holding `code` whose square spans (left, top) to (left + 1, top + 1) in user
// units of `surface`, one unit a cell. Whatever it draws outside that square lands on the
// neighbours' squares, as on the field. Its coordinates are the corner plus whole 256ths of a
// cell, as a symbol's are, so the cell lands on the same pixels wherever it stands.
using CellDrawing =
    std::function<void(DrawingSurface& surface, uint8_t code, double left, double top)>;

// The field's drawing of a cell (DrawFieldCell) with the symbols of `symbols`, which must
// outlive the result.
CellDrawing FieldCellDrawing(const SymbolTable& symbols);

inline constexpr int kMaxStampedCellPixels = 64;

// Pictures of a layer as the field draws it on a view that shows the whole layer, cell_pixels a
// cell, made at the cost of copying their pixels: each code's cell is drawn once and copied
// wherever the code stands. The field draws the cells column by column, each from the top, every
// cell over whatever its predecessors drew, so a cell's own square ends up as that cell drew it
// except where a later cell's drawing reaches over it. Such reaches are found once per code and
// put back in the same order. The field's cells reach no further than the shared right and
// bottom edges, which the next cells paint over (a symbol's coordinate 255 lands on its square's
// last pixel); a drawing of any code that reaches beyond the neighbouring cells or leaves part
// of its own square undrawn leaves the picture to the field's own loop over every cell.
class LayerStamper {
 public:
  // Pictures in `format`: QImage::Format_RGB32, or Format_Indexed8 with kColorTable's indices.
  // cell_pixels is taken between 1 and kMaxStampedCellPixels.
  LayerStamper(CellDrawing drawing, int cell_pixels, QImage::Format format);

  int CellPixels() const { return cell_pixels_; }
  QImage::Format Format() const { return tiles_[0].Format(); }

  // The code's drawing changed (its symbol was edited): its cell is drawn again when next used.
  void Redraw(uint8_t code);

  // Draws the cells `rect` of `layer`, on a layer of layer_size cells (columns x rows, each
  // counted from 1), as the field draws them on a view of the whole layer: into `target`, of
  // the stamper's format, with the top-left pixel of the rect's top-left cell at `at`. False,
  // with nothing drawn, when the rect is not inside the layer, the layer not inside the cell
  // store, the target does not hold the rect's pixels there, or (indexed pictures) a code's
  // drawing uses a colour outside kColorTable. Pixels that no cell draws are kCellBackColor.
  bool Draw(const MatrixCells& cells, int layer, QSize layer_size, const CellRect& rect,
            QImage& target, QPoint at);

  // The code's cell as the field draws it with nothing but background around it, cut to its
  // square: a tile that holds nothing of any neighbour. False as Draw.
  bool DrawLoneCell(uint8_t code, QImage& target, QPoint at);

 private:
  // Where a cell lies on its layer: the field draws the far edges of the last column and row
  // on the picture's last pixels, so those cells have drawings of their own.
  enum Edge { kInside = 0, kLastColumn = 1, kLastRow = 2 };
  static constexpr int kEdgeKinds = 4;

  // A pixel that a cell's drawing leaves outside its own square and the shared edges that the
  // next cells paint over: its place from the cell's top-left pixel, and its pixel value.
  struct ReachPixel {
    int dx, dy;
    uint32_t value;
  };
  struct CellDrawn {
    bool drawn = false;
    bool loop_only = false;  // reaches beyond its neighbours or leaves part of its square as it was
    bool foreign = false;    // a colour the picture's format cannot hold
    std::vector<ReachPixel> reach;
  };

  const CellDrawn& Drawn(uint8_t code, int edge);
  void DrawCell(uint8_t code, int edge);
  void StampEdges(const MatrixCells& cells, int layer, QSize layer_size, const CellRect& rect,
                  QImage& target, QPoint at);
  void PutBackReaches(const MatrixCells& cells, int layer, QSize layer_size, const CellRect& rect,
                      QImage& target, QPoint at);
  bool DrawEveryCell(const MatrixCells& cells, int layer, QSize layer_size, const CellRect& rect,
                     QImage& target, QPoint at);

  CellDrawing drawing_;
  int cell_pixels_;
  std::array<CodeTiles, kEdgeKinds> tiles_;
  std::array<std::array<CellDrawn, kCodeCount>, kEdgeKinds> drawn_;
};

}  // namespace kletko
