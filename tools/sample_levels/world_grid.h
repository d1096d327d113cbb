#pragma once

#include <cstdint>
#include <vector>

#include "world_plan.h"

namespace kletko::samples {

// A world while it is made: the relief and one byte a cell for each layer, counted from 0.
struct WorldGrid {
  explicit WorldGrid(const WorldPlan& world_plan)
      : plan(world_plan),
        width(world_plan.width),
        height(world_plan.height),
        elevation(Cells()),
        terrain(Cells()),
        things(Cells()),
        creatures(Cells()),
        settlements(world_plan.settlements),
        roads(world_plan.roads) {}

  const WorldPlan& plan;
  int width;
  int height;
  std::vector<uint8_t> elevation;  // 0..255, for the terrain and the rivers
  std::vector<uint8_t> terrain;
  std::vector<uint8_t> things;
  std::vector<uint8_t> creatures;  // the things layer holds them when the plan has two layers
  std::vector<Settlement> settlements;
  std::vector<std::array<int, 2>> roads;

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
  // The layer that creatures go on.
  std::vector<uint8_t>& CreatureLayer() { return plan.creatures_own_layer ? creatures : things; }

 private:
  std::size_t Cells() const {
    return static_cast<std::size_t>(plan.width) * static_cast<std::size_t>(plan.height);
  }
};

// The steps of making a world, in the order MakeWorld runs them.
void RaiseRelief(WorldGrid& grid);
void CarveRivers(WorldGrid& grid);
void PlaceSettlements(WorldGrid& grid);
void BuildSettlements(WorldGrid& grid);
void LayRoads(WorldGrid& grid);
void ScatterLife(WorldGrid& grid);

}  // namespace kletko::samples
