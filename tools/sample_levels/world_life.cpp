// Things and creatures scattered by the ground they belong on: wolves in the woods, caves at
// the foot of the mountains, dragons on the peaks, fish and boats on the water.
#include "value_noise.h"
#include "world_grid.h"
#include "world_symbols.h"

namespace kletko::samples {

namespace {

// One chance in `odds` for a cell, the same in every run.
struct Dice {
  uint32_t seed;
  // Adding the salt to the seed gives each kind of roll its own hash stream, so one cell's cave
  // roll and boulder roll are independent. With odds 40, the roll hits where the hash is a
  // multiple of 40.
  bool Roll(int x, int y, uint32_t salt, uint32_t odds) const {
    return HashPoint(x, y, seed + salt) % odds == 0;
  }
};

bool IsLowland(uint8_t code) {
  return code == kGrass || code == kMeadow || code == kForest || code == kHills || code == kField;
}

// Only the four edge neighbours are checked, and neighbours off the map count as no match.
bool Touches(const WorldGrid& grid, int x, int y, bool (*kind)(uint8_t)) {
  constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& d : kSteps) {
    if (grid.Inside(x + d[0], y + d[1]) && kind(grid.terrain[grid.Index(x + d[0], y + d[1])]))
      return true;
  }
  return false;
}

bool IsLand(uint8_t code) {
  return !IsWater(code);
}

bool IsWoods(uint8_t code) {
  return code == kForest || code == kPineForest;
}

uint8_t ThingFor(const WorldGrid& grid, int x, int y, const Dice& dice) {
  switch (grid.terrain[grid.Index(x, y)]) {
    case kMountain:
      // A cave needs lowland beside the mountain cell. When the cave check fails, the same cell
      // may still roll a boulder.
      if (Touches(grid, x, y, IsLowland) && dice.Roll(x, y, 1, 40))
        return kCave;
      return dice.Roll(x, y, 2, 45) ? kBoulder : kNothing;
    case kHills:
      if (dice.Roll(x, y, 3, 600))
        return kTower;
      return dice.Roll(x, y, 4, 30) ? kBoulder : kNothing;
    case kForest:
    case kGrass:
      return dice.Roll(x, y, 5, 500) ? kTreasure : kNothing;
    case kDeepWater:
      // Because && binds tighter than ?:, a boat needs both a land neighbour and a winning roll.
      return Touches(grid, x, y, IsLand) && dice.Roll(x, y, 6, 60) ? kBoat : kNothing;
    default:
      return kNothing;
  }
}

uint8_t CreatureFor(const WorldGrid& grid, int x, int y, const Dice& dice) {
  switch (grid.terrain[grid.Index(x, y)]) {
    case kForest:
    case kPineForest:
      return dice.Roll(x, y, 11, 90) ? kWolf : kNothing;
    case kMountain:
      return dice.Roll(x, y, 12, 1200) ? kDragon : kNothing;
    case kSnowPeak:
      return dice.Roll(x, y, 13, 500) ? kDragon : kNothing;
    case kMeadow:
      return dice.Roll(x, y, 14, 40) ? kSheep : kNothing;
    case kDeepWater:
    case kShallowWater:
      return dice.Roll(x, y, 15, 120) ? kFish : kNothing;
    case kRoad:
      return Touches(grid, x, y, IsWoods) && dice.Roll(x, y, 16, 25) ? kBandit : kNothing;
    default:
      return kNothing;
  }
}

}  // namespace

void ScatterLife(WorldGrid& grid) {
  const Dice dice{grid.plan.seed + 404};
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      const std::size_t at = grid.Index(x, y);
      // Cells that already hold a thing, such as settlement buildings or a windmill, keep it.
      if (grid.things[at] == kNothing)
        grid.things[at] = ThingFor(grid, x, y, dice);
      // With two layers this returns the things layer, so a creature is rolled only where ThingFor
      // left nothing. Creatures placed with the settlements are kept in the same way.
      std::vector<uint8_t>& creatures = grid.CreatureLayer();
      if (creatures[at] == kNothing)
        creatures[at] = CreatureFor(grid, x, y, dice);
    }
  }
  // The traveller sets out from the first settlement, beside its crossroads.
  if (!grid.settlements.empty()) {
    const Settlement& home = grid.settlements.front();
    // The traveller goes one cell west and one cell south of the first settlement's centre, which
    // keeps it off both the road row and the road column. It overwrites whatever creature is there
    // and is skipped when that cell lies off the map.
    if (grid.Inside(home.x - 1, home.y + 1))
      grid.CreatureLayer()[grid.Index(home.x - 1, home.y + 1)] = kTraveller;
  }
}

}  // namespace kletko::samples
