#pragma once

#include <cstdint>

namespace kletko {

// Coordinates given to the operations below lie within +-kMaxPixelCoordinate, so the line
// arithmetic stays inside 64 bits.
inline constexpr int kMaxPixelCoordinate = 1 << 28;

// Rows of 32-bit pixels, written directly. Every operation clips to the grid, so coordinates may
// lie far outside it; corners may come in either order.
struct PixelGrid {
  uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int64_t stride = 0;  // pixels from one row to the next
};

void PutPixel(const PixelGrid& grid, int x, int y, uint32_t color);
// All pixels between the corners, both inclusive.
void FillRect(const PixelGrid& grid, int x1, int y1, int x2, int y2, uint32_t color);
// The border pixels of the same rectangle.
void FrameRect(const PixelGrid& grid, int x1, int y1, int x2, int y2, uint32_t color);
// Bresenham's line, both end pixels set.
void PutLine(const PixelGrid& grid, int x1, int y1, int x2, int y2, uint32_t color);

}  // namespace kletko
