#pragma once

#include <cstdint>

// Smooth pseudo-random fields for the generated maps, in integers only, so that every
// compiler and every build makes the same bytes.
namespace kletko::samples {

// A well-mixed number for a lattice point and a seed.
uint32_t HashPoint(int x, int y, uint32_t seed);

// Value noise 0..255 with lattice points `scale` cells apart, smoothly interpolated.
int ValueNoise(int x, int y, int scale, uint32_t seed);

// Three octaves of value noise (scale, scale / 2, scale / 4), stretched back to about 0..255.
int FractalNoise(int x, int y, int scale, uint32_t seed);

}  // namespace kletko::samples
