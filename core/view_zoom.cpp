/*
 * Zooming steps the view size along a fixed ladder and shifts the first column and row so that an
 * anchor point keeps its matrix cell. Both axes go through the same two helpers and then the
 * geometry setters, which clamp the new position to the scroll ranges.
 */
#include "view_zoom.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kletko {

namespace {

constexpr int kLadder[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 19, 24, 30, 38};

// The first visible column (row) that puts the cell under `position` (in the old view's units)
// under the same place of the new view.
int KeptFirst(int first, double position, int old_size, int new_size) {
  const double limit = 1e6;  // far beyond any matrix; keeps the arithmetic inside int
  const double old_units = std::clamp(position, -limit, limit);
  // Example: anchor 5.5 in a 10-wide view stepping to 12 gives 6.6 new units, so first moves by 5
  // - 6 = -1.
  const double new_units = old_units * new_size / std::max(old_size, 1);
  return first + static_cast<int>(std::floor(old_units)) - static_cast<int>(std::floor(new_units));
}

}  // namespace

int NextViewSize(int size, int direction, int limit) {
  if (direction > 0) {
    const int* next = std::upper_bound(std::begin(kLadder), std::end(kLadder), size);
    // Past the ladder's top (38), a step out goes straight to the limit. The outer max keeps a
    // size already above the limit from shrinking; at height 30, limit 30, the size stays 30.
    const int larger = next == std::end(kLadder) ? limit : *next;
    return std::max(size, std::min(larger, limit));
  }
  const int* next = std::lower_bound(std::begin(kLadder), std::end(kLadder), size);
  // lower_bound finds the first rung not below size, so the rung before it is strictly smaller: 7
  // and 8 both step in to 6.
  const int smaller = next == std::begin(kLadder) ? 1 : *(next - 1);
  return std::min(size, std::max(std::min(smaller, limit), 1));
}

bool ZoomView(MatrixGeometry& geometry, int direction, QPointF anchor) {
  const int old_width = geometry.ViewWidth();
  const int old_height = geometry.ViewHeight();
  const int new_width = NextViewSize(old_width, direction, kMaxViewWidth);
  const int new_height = NextViewSize(old_height, direction, kMaxViewHeight);
  if (new_width == old_width && new_height == old_height)
    return false;
  const int first_column = KeptFirst(geometry.FirstColumn(), anchor.x(), old_width, new_width);
  const int first_row = KeptFirst(geometry.FirstRow(), anchor.y(), old_height, new_height);
  // These are four separate updates, so listeners may hear up to four Changed signals for one
  // zoom.
  geometry.SetViewWidth(new_width);
  geometry.SetViewHeight(new_height);
  geometry.SetFirstColumn(first_column);
  geometry.SetFirstRow(first_row);
  return true;
}

QPointF ViewCentre(const MatrixGeometry& geometry) {
  return {geometry.ViewWidth() / 2.0, geometry.ViewHeight() / 2.0};
}

}  // namespace kletko
