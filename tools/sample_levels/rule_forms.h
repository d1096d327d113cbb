#pragma once

#include <QByteArray>
#include <cstdint>

#include "document.h"

namespace kletko::samples {

// The codes that the samples' rules give: the 47 forms of a dungeon wall, the two floor
// variants, and the 15 shores of shallow water.
inline constexpr uint8_t kFirstWallForm = 64;  // 64..110
inline constexpr uint8_t kCrackedFloor = 28;
inline constexpr uint8_t kMossyFloor = 29;
inline constexpr uint8_t kFirstShore = 48;  // 48..62: land to the N=1, E=2, S=4, W=8 sides

// The rules files of the samples: NAME.rules beside NAME.mtx.
QByteArray DungeonRules();
QByteArray OverworldRules();

// The symbols of those codes: a wall block with a dark band on each side that faces no wall
// and a dark corner where two walls meet around a gap; flagstones cracked or mossy; shallow
// water with sand on the sides that face land.
void DrawWallForms(Document& document);
void DrawFloorVariants(Document& document);
void DrawShores(Document& document);

// Runs a sample's rules over its whole level, as "Применить правила ко всему уровню" does.
void ApplySampleRules(Document& document, const QByteArray& rules);

}  // namespace kletko::samples
