#include "pixel_grid.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kletko {

namespace {

bool Inside(const PixelGrid& grid, int x, int y) {
  return x >= 0 && x < grid.width && y >= 0 && y < grid.height;
}

void FillRow(const PixelGrid& grid, int y, int x1, int x2, uint32_t color) {
  if (y < 0 || y >= grid.height)
    return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, grid.width - 1);
  if (x1 > x2)
    return;
  uint32_t* row = grid.bits + y * grid.stride;
  std::fill(row + x1, row + x2 + 1, color);
}

void FillColumn(const PixelGrid& grid, int x, int y1, int y2, uint32_t color) {
  if (x < 0 || x >= grid.width)
    return;
  y1 = std::max(y1, 0);
  y2 = std::min(y2, grid.height - 1);
  if (y1 > y2)
    return;
  uint32_t* pixel = grid.bits + y1 * grid.stride + x;
  for (int y = y1; y <= y2; ++y, pixel += grid.stride)
    *pixel = color;
}

// One line walked along its major axis: at step k the major coordinate is major + k * major_sign
// and the minor one is minor + minor_sign * floor((2 k minor_delta + major_delta) /
// (2 major_delta)), the nearest pixel with ties away from the start. The formula lets a clipped
// line start at its first visible step instead of walking in from far outside.
struct LineWalk {
  int major, minor;
  int64_t major_delta, minor_delta;  // major_delta >= minor_delta >= 0, major_delta > 0
  int major_sign, minor_sign;
  int major_size, minor_size;      // the grid's extent along each axis
  int64_t major_unit, minor_unit;  // pixel offsets of one pixel along each axis
};

// The steps k in [0, major_delta] whose major coordinate lies inside the grid.
std::pair<int64_t, int64_t> MajorRange(const LineWalk& w) {
  int64_t first, last;
  if (w.major_sign > 0) {
    first = -int64_t{w.major};
    last = int64_t{w.major_size} - 1 - w.major;
  } else {
    first = int64_t{w.major} - (w.major_size - 1);
    last = w.major;
  }
  return {std::max<int64_t>(first, 0), std::min(last, w.major_delta)};
}

void Walk(const PixelGrid& grid, const LineWalk& w, uint32_t color) {
  const auto [first, last] = MajorRange(w);
  if (first > last)
    return;
  const int64_t twice_major = 2 * w.major_delta;
  const int64_t twice_minor = 2 * w.minor_delta;
  const int64_t numerator = first * twice_minor + w.major_delta;
  int64_t rest = numerator % twice_major;
  int64_t minor = w.minor + w.minor_sign * (numerator / twice_major);
  const int64_t major = w.major + w.major_sign * first;
  const int64_t end_minor =
      w.minor + w.minor_sign * ((last * twice_minor + w.major_delta) / twice_major);
  const int64_t count = last - first + 1;
  // Offsets rather than pointers: a clipped walk may pass outside the buffer between writes.
  int64_t offset = major * w.major_unit + minor * w.minor_unit;
  const int64_t major_step = w.major_sign * w.major_unit;
  const int64_t minor_step = w.minor_sign * w.minor_unit;
  if (minor >= 0 && minor < w.minor_size && end_minor >= 0 && end_minor < w.minor_size) {
    // The minor coordinate is monotone, so both ends inside means every step is inside.
    for (int64_t k = 0; k < count; ++k) {
      grid.bits[offset] = color;
      offset += major_step;
      rest += twice_minor;
      if (rest >= twice_major) {
        rest -= twice_major;
        offset += minor_step;
      }
    }
    return;
  }
  for (int64_t k = 0; k < count; ++k) {
    if (minor >= 0 && minor < w.minor_size)
      grid.bits[offset] = color;
    offset += major_step;
    rest += twice_minor;
    if (rest >= twice_major) {
      rest -= twice_major;
      offset += minor_step;
      minor += w.minor_sign;
    }
  }
}

}  // namespace

void PutPixel(const PixelGrid& grid, int x, int y, uint32_t color) {
  if (Inside(grid, x, y))
    grid.bits[y * grid.stride + x] = color;
}

void FillRect(const PixelGrid& grid, int x1, int y1, int x2, int y2, uint32_t color) {
  if (x1 > x2)
    std::swap(x1, x2);
  if (y1 > y2)
    std::swap(y1, y2);
  // Clipped once, then every row is one run.
  const int left = std::max(x1, 0);
  const int right = std::min(x2, grid.width - 1);
  const int top = std::max(y1, 0);
  const int bottom = std::min(y2, grid.height - 1);
  if (left > right || top > bottom)
    return;
  uint32_t* row = grid.bits + top * grid.stride;
  for (int y = top; y <= bottom; ++y, row += grid.stride)
    std::fill(row + left, row + right + 1, color);
}

void FrameRect(const PixelGrid& grid, int x1, int y1, int x2, int y2, uint32_t color) {
  if (x1 > x2)
    std::swap(x1, x2);
  if (y1 > y2)
    std::swap(y1, y2);
  FillRow(grid, y1, x1, x2, color);
  FillRow(grid, y2, x1, x2, color);
  FillColumn(grid, x1, y1, y2, color);
  FillColumn(grid, x2, y1, y2, color);
}

void PutLine(const PixelGrid& grid, int x1, int y1, int x2, int y2, uint32_t color) {
  const int64_t dx = std::abs(int64_t{x2} - x1);
  const int64_t dy = std::abs(int64_t{y2} - y1);
  if (dx == 0 && dy == 0) {
    PutPixel(grid, x1, y1, color);
    return;
  }
  const int sx = x2 >= x1 ? 1 : -1;
  const int sy = y2 >= y1 ? 1 : -1;
  if (dx >= dy) {
    Walk(grid, {x1, y1, dx, dy, sx, sy, grid.width, grid.height, 1, grid.stride}, color);
  } else {
    Walk(grid, {y1, x1, dy, dx, sy, sx, grid.height, grid.width, grid.stride, 1}, color);
  }
}

}  // namespace kletko
