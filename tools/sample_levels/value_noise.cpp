/*
 * Turns integer coordinates and a seed into smooth values from 0 to 255. HashPoint gives each
 * lattice point a random byte, and ValueNoise blends the four corners around a cell with eased
 * weights. FractalNoise then adds three such fields at halving scales.
 */
#include "value_noise.h"

#include <algorithm>

namespace kletko::samples {

namespace {

uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// 0..256 along a lattice interval, flat at both ends.
int SmoothStep(int offset, int scale) {
  const int t = offset * 256 / scale;
  // This is an integer form of 3t² − 2t³ over t from 0 to 256: t = 128 gives 16384 * 512 / 65536 =
  // 128, and t = 256 gives 256.
  return t * t * (768 - 2 * t) / 65536;
}

}  // namespace

uint32_t HashPoint(int x, int y, uint32_t seed) {
  return Mix(static_cast<uint32_t>(x) * 0x9e3779b1U ^
             Mix(static_cast<uint32_t>(y) + seed * 0x85ebca77U));
}

int ValueNoise(int x, int y, int scale, uint32_t seed) {
  const int gx = x / scale, gy = y / scale;
  const int sx = SmoothStep(x % scale, scale), sy = SmoothStep(y % scale, scale);
  auto at = [seed](int px, int py) { return static_cast<int>(HashPoint(px, py, seed) & 255); };
  const int top = at(gx, gy) * (256 - sx) + at(gx + 1, gy) * sx;
  const int bottom = at(gx, gy + 1) * (256 - sx) + at(gx + 1, gy + 1) * sx;
  return (top * (256 - sy) + bottom * sy) >> 16;
}

// The weights 4, 2 and 1 make sum / 7 a weighted mean, which is then stretched by 3/2 around 128:
// a mean of 200 becomes (200 − 128) * 3 / 2 + 128 = 236, and results past either end are clamped
// to 0..255.
int FractalNoise(int x, int y, int scale, uint32_t seed) {
  const int sum = 4 * ValueNoise(x, y, scale, seed) +
                  2 * ValueNoise(x, y, std::max(1, scale / 2), seed + 1) +
                  ValueNoise(x, y, std::max(1, scale / 4), seed + 2);
  // The sum of octaves gathers around the middle: widen it again.
  return std::clamp((sum / 7 - 128) * 3 / 2 + 128, 0, 255);
}

}  // namespace kletko::samples
