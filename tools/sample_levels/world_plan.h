#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "document.h"

namespace kletko::samples {

// A place where people live.
struct Settlement {
  enum class Kind { Village, Castle, Camp };
  int x = 0, y = 0;  // centre, counted from 0
  Kind kind = Kind::Village;
};

// What a generated world holds. Its relief rises to the north and east and falls to a sea in
// the south-east; forests, rivers, roads, settlements and beasts follow the relief.
struct WorldPlan {
  int width = 0;
  int height = 0;
  uint32_t seed = 0;
  int relief_scale = 0;  // cells between the lattice points of the relief noise
  int rivers = 0;
  // Settlements by hand, and the roads between them as pairs of their indices.
  std::vector<Settlement> settlements;
  std::vector<std::array<int, 2>> roads;
  // Above 0: settlements are placed instead on lowland near the centres of squares of this
  // many cells, each joined by road to its neighbours east and south.
  int settlement_spacing = 0;
  // Three layers (terrain, things, creatures); else two, creatures among the things.
  bool creatures_own_layer = false;
};

// Fills the document with the planned world: dimensions, cells and the world symbols.
void MakeWorld(Document& document, const WorldPlan& plan);

}  // namespace kletko::samples
