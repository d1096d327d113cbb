#include "field_overlay_painting.h"

#include <algorithm>
#include <cmath>

namespace kletko {

namespace {

// Bands in logical pixels, so the outline keeps its weight on a HiDPI screen.
constexpr int kBandPixels = 2;
constexpr int kInnerLinePixels = 1;

}  // namespace

void PaintFieldOverlay(const FieldOverlay& overlay, const MatrixGeometry& geometry,
                       DrawingSurface& field) {
  if (!overlay.rectangle || overlay.rectangle->IsEmpty())
    return;
  const CellRect& cells = *overlay.rectangle;
  // Matrix cells to the field's units: view cell 0 is the first visible column and row.
  const double left = cells.left - geometry.FirstColumn();
  const double top = cells.top - geometry.FirstRow();
  const double right = left + cells.width;
  const double bottom = top + cells.height;
  if (right <= 0 || bottom <= 0 || left >= geometry.ViewWidth() || top >= geometry.ViewHeight())
    return;
  const int scale = std::max(1, static_cast<int>(std::lround(field.Image().devicePixelRatio())));
  field.DrawInnerFrame(left, top, right, bottom, 0, kBandPixels * scale, kOutlineColor);
  field.DrawInnerFrame(left, top, right, bottom, kBandPixels * scale, kInnerLinePixels * scale,
                       kOutlineInnerColor);
}

}  // namespace kletko
