#pragma once

#include <cstdint>

#include "document.h"

namespace kletko::samples {

// The codes of the dungeon, a palette row (eight codes) for each kind of thing: the building,
// doors and finds, creatures, traps and clutter.
enum DungeonCode : uint8_t {
  kVoid = 0,
  kFloor,
  kWall,
  kPillar,
  kWater,
  kLava,
  kStairsDown,
  kStairsUp,
  kDoor = 8,
  kLockedDoor,
  kPortcullis,
  kKey,
  kChest,
  kGold,
  kPotion,
  kSword,
  kHero = 16,
  kSkeleton,
  kSlime,
  kRat,
  kBat,
  kOrc,
  kGhost,
  kSpider,
  kSpikes = 24,
  kTorch,
  kBones,
  kBarrel,
};

// Gives every dungeon code its symbol; the other codes stay without shapes.
void DrawDungeonSymbols(Document& document);

}  // namespace kletko::samples
