// The ground of a generated world: relief and moisture give the terrain, rivers run downhill
// from the heights to the sea.
#include <algorithm>
#include <array>

#include "value_noise.h"
#include "world_grid.h"
#include "world_symbols.h"

namespace kletko::samples {

namespace {

// Elevation bands of the terrain.
constexpr int kDeepBelow = 60, kShallowBelow = 72, kSandBelow = 80, kLowlandBelow = 170,
              kHillsBelow = 185, kMountainBelow = 226;

// Noise shaped by the world's lie: lowlands in the west, heights in the north-east, a sea in
// the south-east.
int Elevation(const WorldPlan& plan, int x, int y) {
  const int px = x * 1000 / plan.width, py = y * 1000 / plan.height;
  const int noise = FractalNoise(x, y, plan.relief_scale, plan.seed);
  const int heights = std::max(0, px - 350) * std::max(0, 650 - py) / 5000;
  const int sea = std::max(0, px + py - 1150) / 3;
  return std::clamp(noise - 15 + heights - sea, 0, 255);
}

uint8_t LowlandCode(int elevation, int moisture, uint32_t hash) {
  if (elevation < 95 && moisture > 170)
    return kSwamp;
  if (moisture > 150)
    return elevation < 140 ? kForest : kPineForest;
  if (moisture < 80 && hash % 12 == 0)
    return kMeadow;
  return kGrass;
}

uint8_t TerrainCode(int elevation, int moisture, uint32_t hash) {
  if (elevation < kDeepBelow)
    return kDeepWater;
  if (elevation < kShallowBelow)
    return kShallowWater;
  if (elevation < kSandBelow)
    return kSand;
  if (elevation < kLowlandBelow)
    return LowlandCode(elevation, moisture, hash);
  if (elevation < kHillsBelow)
    return moisture > 170 ? kPineForest : kHills;
  return elevation < kMountainBelow ? kMountain : kSnowPeak;
}

// The highest cell of a block of the map, where a river springs.
std::array<int, 2> Spring(const WorldGrid& grid, int left, int top, int columns, int rows) {
  std::array<int, 2> best{left, top};
  int highest = -1;
  for (int y = top; y < std::min(grid.height, top + rows); ++y) {
    for (int x = left; x < std::min(grid.width, left + columns); ++x) {
      if (grid.elevation[grid.Index(x, y)] > highest) {
        highest = grid.elevation[grid.Index(x, y)];
        best = {x, y};
      }
    }
  }
  return best;
}

// Follows the lowest unvisited neighbour until the river reaches water or the map's edge.
void RunRiver(WorldGrid& grid, int x, int y, uint32_t seed) {
  constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  std::vector<bool> visited(grid.terrain.size(), false);
  const int longest = 4 * (grid.width + grid.height);
  for (int step = 0; step < longest; ++step) {
    visited[grid.Index(x, y)] = true;
    grid.terrain[grid.Index(x, y)] = kShallowWater;
    int next_x = -1, next_y = -1, lowest = 1 << 20;
    for (const auto& d : kSteps) {
      const int nx = x + d[0], ny = y + d[1];
      if (!grid.Inside(nx, ny) || visited[grid.Index(nx, ny)])
        continue;
      // A little jitter, so the river meanders over flat land.
      const int height =
          grid.elevation[grid.Index(nx, ny)] * 8 + static_cast<int>(HashPoint(nx, ny, seed) % 24);
      if (height < lowest) {
        lowest = height;
        next_x = nx;
        next_y = ny;
      }
    }
    if (next_x < 0 || IsWater(grid.terrain[grid.Index(next_x, next_y)]))
      return;
    x = next_x;
    y = next_y;
  }
}

}  // namespace

void RaiseRelief(WorldGrid& grid) {
  const WorldPlan& plan = grid.plan;
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      const int elevation = Elevation(plan, x, y);
      const int moisture = FractalNoise(x, y, plan.relief_scale * 3 / 4, plan.seed + 101);
      grid.elevation[grid.Index(x, y)] = static_cast<uint8_t>(elevation);
      grid.terrain[grid.Index(x, y)] =
          TerrainCode(elevation, moisture, HashPoint(x, y, plan.seed + 202));
    }
  }
}

void CarveRivers(WorldGrid& grid) {
  const WorldPlan& plan = grid.plan;
  // Springs in the northern third, spread from west to east, off the map's edges.
  const int block = std::max(1, (grid.width - 8) / std::max(1, plan.rivers));
  for (int i = 0; i < plan.rivers; ++i) {
    const auto [x, y] = Spring(grid, 4 + i * block, 4, block, grid.height / 3);
    RunRiver(grid, x, y, plan.seed + 303 + static_cast<uint32_t>(i));
  }
}

}  // namespace kletko::samples
