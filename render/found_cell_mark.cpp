#include "found_cell_mark.h"

#include <algorithm>
#include <cmath>

namespace kletko {

namespace {

// In logical pixels, so the mark keeps its weight on a HiDPI screen.
constexpr int kBandPixels = 3;
constexpr int kInnerLinePixels = 1;

}  // namespace

void PaintFoundCellMark(int column, int row, const MatrixGeometry& geometry,
                        DrawingSurface& field) {
  // Matrix cells to the field's units: view cell 0 is the first visible column and row.
  const double left = column - geometry.FirstColumn();
  const double top = row - geometry.FirstRow();
  if (left < 0 || top < 0 || left >= geometry.ViewWidth() || top >= geometry.ViewHeight())
    return;
  const int scale = std::max(1, static_cast<int>(std::lround(field.Image().devicePixelRatio())));
  field.DrawInnerFrame(left, top, left + 1, top + 1, 0, kBandPixels * scale, kFoundMarkColor);
  field.DrawInnerFrame(left, top, left + 1, top + 1, kBandPixels * scale, kInnerLinePixels * scale,
                       kFoundMarkInnerColor);
}

}  // namespace kletko
