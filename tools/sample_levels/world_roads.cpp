// Roads between settlements, found as the cheapest way over the ground: they keep to the
// valleys, take the narrow places across rivers and join roads already laid.
#include <algorithm>
#include <functional>
#include <queue>
#include <utility>

#include "world_grid.h"
#include "world_symbols.h"

namespace kletko::samples {

namespace {

constexpr int kUnreached = 1 << 30;
constexpr int kTurnCost = 3;
constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// What a step onto a cell costs; shallow water needs a bridge, buildings are gone around and
// deep water is no way at all (kUnreached).
int StepCost(const WorldGrid& grid, std::size_t at) {
  if (grid.things[at] != kNothing)
    return 60;
  switch (grid.terrain[at]) {
    case kRoad:
    case kBridgeEastWest:
    case kBridgeNorthSouth:
      return 1;
    case kGrass:
    case kMeadow:
    case kSand:
    case kField:
      return 3;
    case kForest:
      return 5;
    case kPineForest:
    case kHills:
      return 6;
    case kSwamp:
      return 8;
    case kMountain:
      return 14;
    case kShallowWater:
      return 16;
    case kSnowPeak:
      return 30;
    case kDeepWater:
      return kUnreached;
    default:
      return 60;
  }
}

// The part of the map a road between two places may use.
struct Box {
  int left, top, right, bottom;
  int Columns() const { return right - left + 1; }
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  // A search state: a cell of the box and the direction of the step that reached it (0..3).
  int State(int x, int y, int direction) const {
    return ((y - top) * Columns() + (x - left)) * 4 + direction;
  }
};

Box BoxAround(const WorldGrid& grid, const Settlement& a, const Settlement& b) {
  constexpr int kMargin = 30;
  return {std::max(0, std::min(a.x, b.x) - kMargin), std::max(0, std::min(a.y, b.y) - kMargin),
          std::min(grid.width - 1, std::max(a.x, b.x) + kMargin),
          std::min(grid.height - 1, std::max(a.y, b.y) + kMargin)};
}

// The cells of the cheapest way from a to b, b first; empty when there is none. Ties go to the
// lower state number, so every run finds the same way.
std::vector<std::pair<int, int>> FindWay(const WorldGrid& grid, const Settlement& a,
                                         const Settlement& b) {
  const Box box = BoxAround(grid, a, b);
  const std::size_t states = static_cast<std::size_t>(box.Columns()) *
                             static_cast<std::size_t>(box.bottom - box.top + 1) * 4;
  std::vector<int> cost(states, kUnreached), previous(states, -1);
  using Entry = std::pair<int, int>;  // estimate, state
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  auto estimate = [&b](int x, int y) { return 3 * (std::abs(x - b.x) + std::abs(y - b.y)); };
  for (int d = 0; d < 4; ++d) {
    cost[static_cast<std::size_t>(box.State(a.x, a.y, d))] = 0;
    open.push({estimate(a.x, a.y), box.State(a.x, a.y, d)});
  }
  while (!open.empty()) {
    const auto [guess, state] = open.top();
    open.pop();
    const int cell = state / 4, direction = state % 4;
    const int x = box.left + cell % box.Columns(), y = box.top + cell / box.Columns();
    const int so_far = cost[static_cast<std::size_t>(state)];
    if (guess != so_far + estimate(x, y))
      continue;  // a cheaper way to this state came first
    if (x == b.x && y == b.y) {
      std::vector<std::pair<int, int>> way;
      for (int s = state; s >= 0; s = previous[static_cast<std::size_t>(s)]) {
        const int c = s / 4;
        way.push_back({box.left + c % box.Columns(), box.top + c / box.Columns()});
      }
      return way;
    }
    for (int d = 0; d < 4; ++d) {
      const int nx = x + kSteps[d][0], ny = y + kSteps[d][1];
      if (!box.Holds(nx, ny))
        continue;
      const int ground = StepCost(grid, grid.Index(nx, ny));
      if (ground == kUnreached)
        continue;
      const int next = box.State(nx, ny, d);
      const int step = ground + (d == direction ? 0 : kTurnCost);
      if (so_far + step < cost[static_cast<std::size_t>(next)]) {
        cost[static_cast<std::size_t>(next)] = so_far + step;
        previous[static_cast<std::size_t>(next)] = state;
        open.push({so_far + step + estimate(nx, ny), next});
      }
    }
  }
  return {};
}

void Pave(WorldGrid& grid, const std::vector<std::pair<int, int>>& way) {
  for (std::size_t i = 0; i < way.size(); ++i) {
    const auto [x, y] = way[i];
    const std::size_t at = grid.Index(x, y);
    uint8_t& ground = grid.terrain[at];
    if (IsWater(ground)) {
      // The bridge runs the way the road goes on to the next cell (or came from the last).
      const std::size_t other = i + 1 < way.size() ? i + 1 : (i > 0 ? i - 1 : i);
      ground = way[other].second == y ? kBridgeEastWest : kBridgeNorthSouth;
    } else if (ground != kBridgeEastWest && ground != kBridgeNorthSouth) {
      ground = kRoad;
    }
    grid.things[at] = kNothing;
  }
}

}  // namespace

void LayRoads(WorldGrid& grid) {
  for (const auto& [from, to] : grid.roads) {
    const Settlement& a = grid.settlements[static_cast<std::size_t>(from)];
    const Settlement& b = grid.settlements[static_cast<std::size_t>(to)];
    Pave(grid, FindWay(grid, a, b));
  }
}

}  // namespace kletko::samples
