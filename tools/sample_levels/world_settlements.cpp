// Villages, castles and camps. Roads come in along a settlement's row and column, so the
// buildings keep off both.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "value_noise.h"
#include "world_grid.h"
#include "world_symbols.h"

namespace kletko::samples {

namespace {

// Things around a settlement's centre, one character a cell, the centre in the middle of the
// middle row ('+' marks it); '.' leaves a cell as it is.
using Stamp = std::array<std::string_view, 7>;

// Each stamp is 7 rows of 11 characters. PutStamp turns a character into a thing or a creature,
// and '+' and '.' map to neither, so they leave the cell as it is.
constexpr Stamp kVillageStamp = {
    "...........", ".H..H...H..", "...p...W...", ".....+.....",
    ".H.H..sH.H.", "....p......", "..g.g......",
};
constexpr Stamp kCastleStamp = {
    "..k........", "...C...T...", "......k....", ".....+.....",
    "..H...s.H..", "....p......", "...........",
};
constexpr Stamp kCampStamp = {
    "...........", "...........", "....b......", ".....+f....",
    "......b....", "..........T", "...........",
};

uint8_t ThingOf(char c) {
  switch (c) {
    case 'H':
      return kHouse;
    case 'C':
      return kCastle;
    case 'T':
      return kTreasure;
    case 'W':
      return kWell;
    case 's':
      return kSignpost;
    case 'g':
      return kGrave;
    case 'f':
      return kCampfire;
    default:
      return kNothing;
  }
}

uint8_t CreatureOf(char c) {
  switch (c) {
    case 'p':
      return kPeasant;
    case 'k':
      return kKnight;
    case 'b':
      return kBandit;
    default:
      return kNothing;
  }
}

const Stamp& StampOf(Settlement::Kind kind) {
  switch (kind) {
    case Settlement::Kind::Castle:
      return kCastleStamp;
    case Settlement::Kind::Camp:
      return kCampStamp;
    case Settlement::Kind::Village:
      break;
  }
  return kVillageStamp;
}

// Clears the ground around a settlement to grass, water and roads aside.
void ClearGround(WorldGrid& grid, const Settlement& s, int radius) {
  // A radius of 5 gives a square 11 columns wide, the width of a stamp; a camp uses a radius of 2.
  for (int y = s.y - radius; y <= s.y + radius; ++y) {
    for (int x = s.x - radius; x <= s.x + radius; ++x) {
      if (grid.Inside(x, y) && !IsWater(grid.terrain[grid.Index(x, y)]))
        grid.terrain[grid.Index(x, y)] = kGrass;
    }
  }
}

// The stamp is drawn cell by cell onto the square from x − 5 to x + 5 and y − 3 to y + 3. Cells
// off the map or on water are skipped.
void PutStamp(WorldGrid& grid, const Settlement& s, const Stamp& stamp) {
  for (int row = 0; row < static_cast<int>(stamp.size()); ++row) {
    for (int column = 0; column < static_cast<int>(stamp[row].size()); ++column) {
      // Subtracting 5 and 3 lands the '+' at row 3, column 5 on the settlement's centre.
      const int x = s.x + column - 5, y = s.y + row - 3;
      if (!grid.Inside(x, y) || IsWater(grid.terrain[grid.Index(x, y)]))
        continue;
      const char c = stamp[row][column];
      // Each character maps to at most one of a thing or a creature. With two layers the creature
      // goes into the things layer, overwriting that cell.
      if (const uint8_t thing = ThingOf(c); thing != kNothing)
        grid.things[grid.Index(x, y)] = thing;
      if (const uint8_t creature = CreatureOf(c); creature != kNothing)
        grid.CreatureLayer()[grid.Index(x, y)] = creature;
    }
  }
}

// Wheat fields north-east of a village, with a windmill at their corner and sheep to the west.
void PlantFields(WorldGrid& grid, const Settlement& s) {
  // The field block is 6 columns wide (x + 7 to x + 12) and 5 rows tall (y − 6 to y − 2), so it
  // starts two columns past the stamp's east edge at x + 5.
  for (int y = s.y - 6; y <= s.y - 2; ++y) {
    for (int x = s.x + 7; x <= s.x + 12; ++x) {
      if (grid.Inside(x, y) && !IsWater(grid.terrain[grid.Index(x, y)]))
        grid.terrain[grid.Index(x, y)] = kField;
    }
  }
  // The windmill sits at x + 6, y − 7, diagonally beyond the field block's north-west corner. It
  // is placed without looking at the ground.
  if (grid.Inside(s.x + 6, s.y - 7))
    grid.things[grid.Index(s.x + 6, s.y - 7)] = kWindmill;
  for (const auto& [dx, dy] : {std::pair{-8, 1}, std::pair{-7, 3}, std::pair{-9, 4}}) {
    // Each sheep cell is turned to meadow first, so the sheep stands on pasture.
    if (grid.Inside(s.x + dx, s.y + dy) && !IsWater(grid.terrain[grid.Index(s.x + dx, s.y + dy)])) {
      grid.terrain[grid.Index(s.x + dx, s.y + dy)] = kMeadow;
      grid.CreatureLayer()[grid.Index(s.x + dx, s.y + dy)] = kSheep;
    }
  }
}

// The first lowland cell around a square's centre, nearest first.
bool FindLowland(const WorldGrid& grid, int cx, int cy, int reach, Settlement& found) {
  // The search runs through square rings of growing radius r, starting with r = 0, which is the
  // centre itself. The first grass or meadow cell found wins.
  for (int r = 0; r <= reach; ++r) {
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        const int x = cx + dx, y = cy + dy;
        // Cells inside the ring were already tried at a smaller r, so only cells at distance
        // exactly r are checked. Within a ring the scan goes row by row from the top and left to
        // right.
        if (std::max(std::abs(dx), std::abs(dy)) != r || !grid.Inside(x, y))
          continue;
        const uint8_t ground = grid.terrain[grid.Index(x, y)];
        if (ground == kGrass || ground == kMeadow) {
          found.x = x;
          found.y = y;
          return true;
        }
      }
    }
  }
  // Nothing within reach was grass or meadow, and found is left unchanged.
  return false;
}

Settlement::Kind KindFor(uint32_t hash) {
  // Remainder 0 gives a castle and 1 gives a camp, while 2 to 5 give a village: about one square
  // in six of each of the first two, four in six villages.
  switch (hash % 6) {
    case 0:
      return Settlement::Kind::Castle;
    case 1:
      return Settlement::Kind::Camp;
    default:
      return Settlement::Kind::Village;
  }
}

}  // namespace

void PlaceSettlements(WorldGrid& grid) {
  const int spacing = grid.plan.settlement_spacing;
  if (spacing <= 0)
    return;
  // Squares only partly on the map get no settlement. For the stress level, 1000 / 125 gives 8
  // columns and 8 rows, centres at 62, 187 and so on, and a search reach of 41.
  const int columns = grid.width / spacing, rows = grid.height / spacing;
  // Index of the settlement of each square, or -1.
  std::vector<int> in_square(static_cast<std::size_t>(columns * rows), -1);
  for (int by = 0; by < rows; ++by) {
    for (int bx = 0; bx < columns; ++bx) {
      Settlement s;
      if (!FindLowland(grid, bx * spacing + spacing / 2, by * spacing + spacing / 2, spacing / 3,
                       s))
        continue;
      // The kind depends only on the square's position and the seed, so every run chooses the same
      // kinds.
      s.kind = KindFor(HashPoint(bx, by, grid.plan.seed + 505));
      // The size before push_back is the index the new settlement will have. Placed settlements
      // follow any settlements that the plan already held.
      in_square[static_cast<std::size_t>(by * columns + bx)] =
          static_cast<int>(grid.settlements.size());
      grid.settlements.push_back(s);
    }
  }
  // This second pass runs after all squares are filled, because a square's east and south
  // neighbours are only known then. Each pair of neighbouring squares gets at most one road, and a
  // square without a settlement leaves a gap in the network.
  for (int by = 0; by < rows; ++by) {
    for (int bx = 0; bx < columns; ++bx) {
      const int here = in_square[static_cast<std::size_t>(by * columns + bx)];
      const int east =
          bx + 1 < columns ? in_square[static_cast<std::size_t>(by * columns + bx + 1)] : -1;
      const int south =
          by + 1 < rows ? in_square[static_cast<std::size_t>((by + 1) * columns + bx)] : -1;
      if (here >= 0 && east >= 0)
        grid.roads.push_back({here, east});
      if (here >= 0 && south >= 0)
        grid.roads.push_back({here, south});
    }
  }
}

void BuildSettlements(WorldGrid& grid) {
  for (const Settlement& s : grid.settlements) {
    // Ground is cleared first, then the stamp is put down, then the fields are planted. A
    // settlement built close after another can overwrite the earlier one's cells.
    ClearGround(grid, s, s.kind == Settlement::Kind::Camp ? 2 : 5);
    PutStamp(grid, s, StampOf(s.kind));
    if (s.kind == Settlement::Kind::Village)
      PlantFields(grid, s);
  }
}

}  // namespace kletko::samples
