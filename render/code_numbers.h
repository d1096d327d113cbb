#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>
#include <array>
#include <cstdint>
#include <vector>

#include "cell_block.h"
#include "document.h"
#include "drawing_surface.h"

namespace kletko {

// The colour of each code in the numbers view: one fixed table of 256 colours, the same in the
// field and in the overview. Code 0 is the cell's black.
QRgb CodeNumberColour(uint8_t code);

// Whether the numbers view shows a code's number in its cells: the code is not 0 (the empty
// cell of every new matrix) and its symbol has no shapes to draw.
bool ShowsCodeNumber(const SymbolTable& symbols, uint8_t code);

// Whether any cell inside the matrix's dimensions holds a code that ShowsCodeNumber.
bool HoldsCodesWithoutShapes(const Document& document);
// The same for the codes of a block.
bool HoldsCodesWithoutShapes(const CellBlock& block, const SymbolTable& symbols);

// The numbers view: every visible cell whose code ShowsCodeNumber is drawn in the code's colour
// with its number in the middle, then its grid lines. The cells are drawn once a code and cell
// size and copied where they stand.
class CodeNumbersPainter {
 public:
  // The whole field as PaintField paints it, those cells in the numbers view.
  void Paint(const Document& document, DrawingSurface& field);
  // Those cells alone, over a field already painted (with the layers beneath).
  void PaintOver(const Document& document, DrawingSurface& field);

 private:
  struct NumberedCells {
    QSize size;
    std::array<QImage, kCodeCount> cells;
  };
  void DrawNumberedCell(uint8_t code, DrawingSurface& field, int i, int j);
  const QImage& NumberedCell(uint8_t code, QSize size, QImage::Format format);

  std::vector<NumberedCells> sizes_;
};

}  // namespace kletko
