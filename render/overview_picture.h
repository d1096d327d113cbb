#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <optional>
#include <vector>

#include "cell_rect.h"
#include "code_colours.h"
#include "document.h"

namespace kletko {

// The current layer of the whole matrix as a picture of one colour a cell, centred in an area of
// pixels: one pixel a cell when the matrix fits, scaled down to fit otherwise, scaled up by whole
// pixels when it is small. It follows a document by redrawing only the cells that changed; new
// dimensions, another layer, changed symbols or options redraw it whole.
//
// With the layers beneath in sight, a cell for which CodeBeneath gives a code shows that code's
// colour dimmed, with its own symbol's colour over it (ColourOver) when its code is not 0.
// Highlighting shows in white every pixel that stands for a cell of the selected code (scaled
// down, a pixel stands for every cell nearest to it), and every other pixel at a quarter of its
// brightness.
class OverviewPicture {
 public:
  explicit OverviewPicture(QRgb background);

  // The pixels available. A new size redraws the picture at the next Follow.
  void SetArea(QSize area);
  // The options take effect at the next Follow.
  void SetLayersBeneath(bool shown);
  bool LayersBeneath() const { return beneath_; }
  // Codes without shapes in the colours of the numbers view (CodeNumberColour).
  void SetCodeNumbers(bool shown);
  bool CodeNumbers() const { return numbers_; }
  void SetHighlight(bool shown);
  bool Highlight() const { return highlight_; }
  // Brings the picture up to date with the document; returns the pixels of Image() that
  // changed, empty when nothing did.
  QRegion Follow(const Document& document);

  // The whole area, the background around the picture.
  const QImage& Image() const { return image_; }
  // Where the matrix lies in Image(); empty for a matrix without cells.
  QRect PictureRect() const { return {origin_, QSize(picture_width_, picture_height_)}; }
  // The pixels that show the given cells, at least one pixel wide and high.
  QRect PixelsOf(const CellRect& cells) const;
  // The cell shown at a pixel, the nearest cell for pixels beside the picture; nothing for a
  // matrix without cells.
  std::optional<QPoint> CellAt(QPoint pixel) const;
  // The colours the codes are drawn in.
  const CodeColours& Colours() const { return colours_; }
  // Where each code's symbol draws, for the colours over the layers beneath.
  const SymbolCovers& Covers() const { return covers_; }

 private:
  void Layout(int width, int height);
  void RedrawAll(const Document& document);
  // Redraws the pixels of the cells given; returns those pixels.
  QRect RedrawCells(const Document& document, const CellRect& cells);
  // The colour of one cell of the current layer, before any highlighting.
  QRgb CellColour(const MatrixCells& store, int column, int row) const;
  // Whether any cell that pixel (x, y) of the picture stands for holds the code.
  bool StandsForCode(const MatrixCells& store, int x, int y, uint8_t code) const;
  void ForceRedraw();

  QRgb background_;
  QSize area_;
  QImage image_;
  CodeColours colours_{};
  SymbolCovers covers_{};
  bool beneath_ = false;
  bool highlight_ = false;
  bool numbers_ = false;
  // What the picture shows.
  int width_ = -1;
  int height_ = -1;
  int layer_ = -1;
  uint8_t highlighted_code_ = 0;
  quint64 shapes_count_ = ~quint64{0};
  quint64 change_count_ = ~quint64{0};
  uint64_t areas_seen_ = 0;
  // How it lies in the image: the matrix's columns and rows over its pixels.
  QPoint origin_;
  int picture_width_ = 0;
  int picture_height_ = 0;
  std::vector<int> column_of_pixel_;  // counted from 0
  std::vector<int> row_of_pixel_;
};

}  // namespace kletko
