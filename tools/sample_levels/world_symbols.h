#pragma once

#include <cstdint>

#include "document.h"

namespace kletko::samples {

// The codes of the overworld and the stress level, a palette row (eight codes) for each kind of
// thing: terrain in two rows, buildings and things in two, creatures in one. Code 0 is an empty
// cell of the layers above the terrain.
enum WorldCode : uint8_t {
  kNothing = 0,
  kGrass,
  kForest,
  kPineForest,
  kHills,
  kMountain,
  kSnowPeak,
  kSwamp,
  kSand = 8,
  kShallowWater,
  kDeepWater,
  kRoad,
  kBridgeEastWest,
  kBridgeNorthSouth,
  kField,
  kMeadow,
  kHouse = 16,
  kCastle,
  kTower,
  kCave,
  kWell,
  kSignpost,
  kTreasure,
  kCampfire,
  kBoat = 24,
  kBoulder,
  kWindmill,
  kGrave,
  kTraveller = 32,
  kWolf,
  kBandit,
  kDragon,
  kPeasant,
  kKnight,
  kSheep,
  kFish,
};

// Open water: no settlement stands on it and a road crosses it by a bridge.
inline bool IsWater(uint8_t code) {
  return code == kDeepWater || code == kShallowWater;
}

// Gives every world code its symbol; the other codes stay without shapes.
void DrawWorldSymbols(Document& document);

}  // namespace kletko::samples
