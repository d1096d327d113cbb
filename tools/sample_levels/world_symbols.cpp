/*
 * Gives each terrain, thing and creature code of the generated worlds its picture. Each picture is
 * a constexpr list of Fill, Line and Dot shapes in cell coordinates up to 255. The list is handed
 * to Draw, or to DrawOver to paint it on top of a base list. DrawWorldSymbols calls one group
 * function after another, and the grass ground and the bare peak are single lists reused by
 * several codes. The chest and the hero come from the shared figures.
 */
#include "world_symbols.h"

#include "shared_figures.h"
#include "symbol_drawing.h"

namespace kletko::samples {

namespace {

// This list sits outside the functions because grass, meadow and hills all start from it. It is a
// full-cell green fill with three blades, each made of two light green lines that meet at a common
// point.
constexpr Shape kGrassGround[] = {
    Fill(kGreen, 0, 0, 255, 255),          Line(kLightGreen, 40, 60, 48, 80),
    Line(kLightGreen, 48, 80, 56, 60),     Line(kLightGreen, 176, 100, 184, 120),
    Line(kLightGreen, 184, 120, 192, 100), Line(kLightGreen, 88, 176, 96, 196),
    Line(kLightGreen, 96, 196, 104, 176),
};

void DrawLowlands(Document& document) {
  // Grass uses the shared ground unchanged.
  document.SetShapes(kGrass, Draw(kGrassGround));

  // Three trees, each a light green crown above a brown trunk, stand on a full green ground.
  constexpr Shape kForestShapes[] = {
      Fill(kGreen, 0, 0, 255, 255),          Fill(kLightGreen, 32, 16, 95, 31),
      Fill(kLightGreen, 16, 32, 111, 95),    Fill(kBrown, 56, 96, 71, 127),
      Line(kGreen, 72, 40, 100, 68),         Fill(kLightGreen, 160, 112, 223, 127),
      Fill(kLightGreen, 144, 128, 239, 191), Fill(kBrown, 184, 192, 199, 223),
      Line(kGreen, 200, 136, 228, 164),      Fill(kLightGreen, 40, 152, 87, 163),
      Fill(kLightGreen, 32, 164, 95, 211),   Fill(kBrown, 56, 212, 67, 239),
  };
  document.SetShapes(kForest, Draw(kForestShapes));

  // Three pines stand on brown ground, each made of three green tiers widening downward above a
  // black trunk. Each light green line runs from the lowest tier's left corner up to the top
  // tier's left edge.
  constexpr Shape kPineForestShapes[] = {
      Fill(kBrown, 0, 0, 255, 255),        Fill(kGreen, 56, 16, 71, 39),
      Fill(kGreen, 44, 40, 83, 71),        Fill(kGreen, 32, 72, 95, 103),
      Fill(kBlack, 60, 104, 67, 119),      Fill(kGreen, 184, 96, 199, 119),
      Fill(kGreen, 172, 120, 211, 151),    Fill(kGreen, 160, 152, 223, 183),
      Fill(kBlack, 188, 184, 195, 199),    Fill(kGreen, 88, 152, 103, 175),
      Fill(kGreen, 76, 176, 115, 207),     Fill(kGreen, 64, 208, 127, 239),
      Line(kLightGreen, 32, 103, 56, 16),  Line(kLightGreen, 160, 183, 184, 96),
      Line(kLightGreen, 64, 239, 88, 152),
  };
  document.SetShapes(kPineForest, Draw(kPineForestShapes));

  // Two cyan pools with light cyan ripples lie on green ground. Each reed is a light green line
  // topped with a small brown head.
  constexpr Shape kSwampShapes[] = {
      Fill(kGreen, 0, 0, 255, 255),         Fill(kCyan, 24, 40, 135, 87),
      Fill(kCyan, 120, 152, 231, 207),      Line(kLightCyan, 40, 56, 72, 56),
      Line(kLightCyan, 144, 168, 176, 168), Line(kLightGreen, 168, 24, 168, 104),
      Line(kLightGreen, 184, 40, 184, 104), Fill(kBrown, 164, 24, 171, 55),
      Fill(kBrown, 180, 40, 187, 67),       Line(kLightGreen, 48, 128, 48, 200),
      Line(kLightGreen, 64, 144, 64, 200),  Fill(kBrown, 44, 128, 51, 159),
  };
  document.SetShapes(kSwamp, Draw(kSwampShapes));

  // Short brown strokes are scattered over yellow sand.
  constexpr Shape kSandShapes[] = {
      Fill(kYellow, 0, 0, 255, 255),    Line(kBrown, 32, 48, 48, 48),
      Line(kBrown, 160, 32, 176, 32),   Line(kBrown, 96, 112, 112, 112),
      Line(kBrown, 200, 152, 216, 152), Line(kBrown, 48, 192, 64, 192),
      Line(kBrown, 144, 216, 160, 216),
  };
  document.SetShapes(kSand, Draw(kSandShapes));

  // The shallow and deep water lists use the same wave lines, so the two depths differ only in
  // colour.
  constexpr Shape kShallowWaterShapes[] = {
      Fill(kCyan, 0, 0, 255, 255),          Line(kLightCyan, 16, 80, 48, 60),
      Line(kLightCyan, 48, 60, 80, 80),     Line(kLightCyan, 80, 80, 112, 60),
      Line(kLightCyan, 136, 180, 168, 160), Line(kLightCyan, 168, 160, 200, 180),
      Line(kLightCyan, 200, 180, 232, 160),
  };
  document.SetShapes(kShallowWater, Draw(kShallowWaterShapes));

  constexpr Shape kDeepWaterShapes[] = {
      Fill(kBlue, 0, 0, 255, 255),          Line(kLightBlue, 16, 80, 48, 60),
      Line(kLightBlue, 48, 60, 80, 80),     Line(kLightBlue, 80, 80, 112, 60),
      Line(kLightBlue, 136, 180, 168, 160), Line(kLightBlue, 168, 160, 200, 180),
      Line(kLightBlue, 200, 180, 232, 160),
  };
  document.SetShapes(kDeepWater, Draw(kDeepWaterShapes));

  // The yellow stripes repeat every 64 units, and the gap from 231 over the cell edge to the next
  // cell's 16 is 40, the same as inside the cell, so fields tile as continuous rows.
  constexpr Shape kFieldShapes[] = {
      Fill(kBrown, 0, 0, 255, 255),    Fill(kYellow, 0, 16, 255, 39),
      Fill(kYellow, 0, 80, 255, 103),  Fill(kYellow, 0, 144, 255, 167),
      Fill(kYellow, 0, 208, 255, 231),
  };
  document.SetShapes(kField, Draw(kFieldShapes));

  constexpr Shape kMeadowShapes[] = {
      Fill(kLightMagenta, 120, 40, 135, 55), Dot(kYellow, 127, 47),
      Fill(kYellow, 40, 120, 55, 135),       Fill(kWhite, 200, 200, 215, 215),
      Fill(kLightRed, 200, 24, 215, 39),     Fill(kLightMagenta, 152, 216, 167, 231),
  };
  // Meadow has no ground of its own: its flowers are drawn over the shared grass ground.
  document.SetShapes(kMeadow, DrawOver(kGrassGround, kMeadowShapes));
}

// Hills as brown humps on grass; peaks as stepped dark rock with a lit left flank, the highest
// with snow on the top steps.
void DrawHighlands(Document& document) {
  constexpr Shape kHillsShapes[] = {
      Fill(kBrown, 40, 96, 103, 111),     Fill(kBrown, 24, 112, 119, 143),
      Line(kLightGreen, 40, 96, 103, 96), Fill(kBrown, 152, 152, 215, 167),
      Fill(kBrown, 136, 168, 231, 199),   Line(kLightGreen, 152, 152, 215, 152),
  };
  // Hills are drawn over grass as well. A light green line along the top edge of each hump sets it
  // off from the grass behind.
  document.SetShapes(kHills, DrawOver(kGrassGround, kHillsShapes));

  // The four dark grey steps widen downward. The light grey part of each step ends at x 127, so
  // the left half of the mountain is lit; mountains use this list alone.
  constexpr Shape kPeak[] = {
      Fill(kBrown, 0, 0, 255, 255),        Fill(kDarkGrey, 104, 32, 151, 71),
      Fill(kDarkGrey, 80, 72, 175, 119),   Fill(kDarkGrey, 56, 120, 199, 175),
      Fill(kDarkGrey, 32, 176, 223, 231),  Fill(kLightGrey, 104, 32, 127, 71),
      Fill(kLightGrey, 80, 72, 127, 119),  Fill(kLightGrey, 56, 120, 127, 175),
      Fill(kLightGrey, 32, 176, 127, 231),
  };
  document.SetShapes(kMountain, Draw(kPeak));

  // White covers the top step and the left half of the second step. Light cyan covers the right
  // half of the second step, matching the peak's shaded side.
  constexpr Shape kSnowPeakShapes[] = {
      Fill(kWhite, 104, 32, 151, 71),
      Fill(kWhite, 80, 72, 127, 95),
      Fill(kLightCyan, 128, 72, 175, 87),
  };
  document.SetShapes(kSnowPeak, DrawOver(kPeak, kSnowPeakShapes));
}

void DrawWays(Document& document) {
  // Cobbles in courses with wide joints, so the stones still show at small cells.
  constexpr Shape kRoadShapes[] = {
      Fill(kDarkGrey, 0, 0, 255, 255),      Fill(kLightGrey, 12, 12, 75, 75),
      Fill(kLightGrey, 96, 12, 159, 75),    Fill(kLightGrey, 180, 12, 243, 75),
      Fill(kLightGrey, 0, 96, 31, 159),     Fill(kLightGrey, 52, 96, 115, 159),
      Fill(kLightGrey, 136, 96, 199, 159),  Fill(kLightGrey, 220, 96, 255, 159),
      Fill(kLightGrey, 12, 180, 75, 243),   Fill(kLightGrey, 96, 180, 159, 243),
      Fill(kLightGrey, 180, 180, 243, 243),
  };
  // The middle course is shifted by half a stone and cut at both cell edges. Its joints therefore
  // fall between those of the courses above and below.
  document.SetShapes(kRoad, Draw(kRoadShapes));

  // The brown deck spans the whole width between light grey rails along its top and bottom, with
  // the planks drawn as vertical black lines. The north-south bridge below is the same deck
  // turned, and Pave chooses between the two by the road's direction.
  constexpr Shape kBridgeEastWestShapes[] = {
      Fill(kBlue, 0, 0, 255, 255),      Fill(kBrown, 0, 48, 255, 207),
      Line(kBlack, 48, 48, 48, 207),    Line(kBlack, 104, 48, 104, 207),
      Line(kBlack, 160, 48, 160, 207),  Line(kBlack, 216, 48, 216, 207),
      Fill(kLightGrey, 0, 48, 255, 59), Fill(kLightGrey, 0, 196, 255, 207),
  };
  document.SetShapes(kBridgeEastWest, Draw(kBridgeEastWestShapes));

  constexpr Shape kBridgeNorthSouthShapes[] = {
      Fill(kBlue, 0, 0, 255, 255),      Fill(kBrown, 48, 0, 207, 255),
      Line(kBlack, 48, 48, 207, 48),    Line(kBlack, 48, 104, 207, 104),
      Line(kBlack, 48, 160, 207, 160),  Line(kBlack, 48, 216, 207, 216),
      Fill(kLightGrey, 48, 0, 59, 255), Fill(kLightGrey, 196, 0, 207, 255),
  };
  document.SetShapes(kBridgeNorthSouth, Draw(kBridgeNorthSouthShapes));
}

void DrawBuildings(Document& document) {
  constexpr Shape kHouseShapes[] = {
      // chimney, stepped roof
      Fill(kDarkGrey, 160, 40, 183, 87),
      Fill(kRed, 112, 32, 143, 55),
      Fill(kRed, 80, 56, 175, 79),
      Fill(kRed, 48, 80, 207, 103),
      Line(kLightRed, 48, 80, 207, 80),
      // walls, door, lit window
      Fill(kLightGrey, 64, 104, 191, 223),
      Fill(kBrown, 140, 160, 171, 223),
      Dot(kYellow, 164, 192),
      Fill(kYellow, 84, 136, 119, 167),
      Line(kBlack, 101, 136, 101, 167),
      Line(kBlack, 84, 151, 119, 151),
  };
  document.SetShapes(kHouse, Draw(kHouseShapes));

  constexpr Shape kCastleShapes[] = {
      // curtain wall between two towers, their shaded sides and merlons
      Fill(kLightGrey, 40, 96, 215, 231),
      Fill(kLightGrey, 16, 56, 71, 231),
      Fill(kLightGrey, 184, 56, 239, 231),
      Fill(kDarkGrey, 56, 56, 71, 231),
      Fill(kDarkGrey, 224, 56, 239, 231),
      Fill(kBlack, 30, 56, 41, 67),
      Fill(kBlack, 198, 56, 209, 67),
      Fill(kLightGrey, 88, 80, 103, 95),
      Fill(kLightGrey, 120, 80, 135, 95),
      Fill(kLightGrey, 152, 80, 167, 95),
      // gate and windows
      Fill(kBrown, 100, 168, 155, 231),
      Fill(kBrown, 108, 152, 147, 167),
      Line(kBlack, 127, 152, 127, 231),
      Fill(kBlack, 36, 120, 47, 151),
      Fill(kBlack, 204, 120, 215, 151),
      // flag
      Line(kWhite, 40, 8, 40, 55),
      Fill(kLightRed, 42, 8, 79, 27),
  };
  document.SetShapes(kCastle, Draw(kCastleShapes));

  // The blue stepped roof has darker right-hand steps and a dot at its tip. Below it is a grey
  // wall with a shaded right strip, a yellow window and a brown door.
  constexpr Shape kTowerShapes[] = {
      Fill(kLightBlue, 116, 8, 139, 39),  Fill(kLightBlue, 100, 40, 155, 67),
      Fill(kLightBlue, 84, 68, 171, 91),  Fill(kBlue, 140, 40, 155, 67),
      Fill(kBlue, 156, 68, 171, 91),      Fill(kLightGrey, 92, 92, 163, 239),
      Fill(kDarkGrey, 148, 92, 163, 239), Fill(kYellow, 116, 120, 139, 151),
      Fill(kBrown, 112, 196, 143, 239),   Dot(kYellow, 127, 4),
  };
  document.SetShapes(kTower, Draw(kTowerShapes));

  // Dark rock rises in three steps, each lit along the left part of its top edge. The black mouth
  // has a narrower top and a brown floor strip.
  constexpr Shape kCaveShapes[] = {
      Fill(kDarkGrey, 96, 64, 175, 95),   Fill(kDarkGrey, 64, 96, 207, 143),
      Fill(kDarkGrey, 32, 144, 239, 231), Line(kLightGrey, 96, 64, 175, 64),
      Line(kLightGrey, 64, 96, 95, 96),   Line(kLightGrey, 32, 144, 63, 144),
      Fill(kBlack, 96, 152, 159, 231),    Fill(kBlack, 108, 132, 147, 151),
      Fill(kBrown, 96, 224, 159, 231),
  };
  document.SetShapes(kCave, Draw(kCaveShapes));

  constexpr Shape kWellShapes[] = {
      // roof on two posts, rope and bucket
      Fill(kRed, 56, 32, 199, 55),
      Line(kLightRed, 56, 32, 199, 32),
      Fill(kBrown, 68, 56, 79, 151),
      Fill(kBrown, 176, 56, 187, 151),
      Line(kLightGrey, 127, 56, 127, 112),
      Fill(kBrown, 116, 112, 139, 135),
      // stone ring with water inside
      Fill(kLightGrey, 56, 152, 199, 223),
      Line(kDarkGrey, 56, 187, 199, 187),
      Line(kDarkGrey, 104, 152, 104, 187),
      Line(kDarkGrey, 152, 152, 152, 187),
      Line(kDarkGrey, 127, 188, 127, 223),
      Fill(kBlue, 64, 152, 191, 159),
  };
  document.SetShapes(kWell, Draw(kWellShapes));

  // The board's arrow tip on the right is two nested chevrons of lines. Two yellow lines stand for
  // lettering, and a green strip marks the grass at the post's foot.
  constexpr Shape kSignpostShapes[] = {
      Fill(kBrown, 120, 96, 135, 239), Fill(kBrown, 40, 48, 175, 95),
      Line(kBrown, 176, 48, 215, 72),  Line(kBrown, 215, 72, 176, 95),
      Line(kBrown, 176, 56, 200, 72),  Line(kBrown, 200, 72, 176, 88),
      Line(kYellow, 56, 64, 151, 64),  Line(kYellow, 56, 80, 127, 80),
      Fill(kGreen, 96, 232, 159, 239),
  };
  document.SetShapes(kSignpost, Draw(kSignpostShapes));

  // Two diagonal lines cross over the red cap as the sail arms. Each of the four white fills is a
  // sail near one arm's end.
  constexpr Shape kWindmillShapes[] = {
      Fill(kLightGrey, 100, 112, 155, 231), Fill(kLightGrey, 88, 160, 167, 231),
      Fill(kRed, 96, 88, 159, 111),         Fill(kBrown, 116, 200, 139, 231),
      Line(kBrown, 48, 20, 208, 180),       Line(kBrown, 208, 20, 48, 180),
      Fill(kWhite, 40, 40, 71, 55),         Fill(kWhite, 184, 12, 199, 43),
      Fill(kWhite, 200, 144, 215, 175),     Fill(kWhite, 56, 160, 71, 191),
      Fill(kYellow, 124, 96, 131, 103),
  };
  document.SetShapes(kWindmill, Draw(kWindmillShapes));

  // The headstone has a shaded right side and a dark cross made of a tall fill and a wide fill. It
  // stands on a brown mound edged with a green line.
  constexpr Shape kGraveShapes[] = {
      Fill(kLightGrey, 88, 80, 167, 207),  Fill(kLightGrey, 100, 64, 155, 79),
      Fill(kDarkGrey, 156, 64, 167, 207),  Fill(kDarkGrey, 120, 96, 135, 159),
      Fill(kDarkGrey, 104, 112, 151, 127), Fill(kBrown, 56, 208, 199, 231),
      Line(kGreen, 56, 208, 199, 208),
  };
  document.SetShapes(kGrave, Draw(kGraveShapes));
}

void DrawThings(Document& document) {
  // The chest picture is shared with other samples through kChestFigure.
  document.SetShapes(kTreasure, Draw(kChestFigure));

  // Two pairs of crossing brown lines form the logs. The flame grows from light red through yellow
  // to a white core, sparks are single dots, and grey stones lie at the logs' ends.
  constexpr Shape kCampfireShapes[] = {
      Line(kBrown, 48, 224, 208, 176),
      Line(kBrown, 48, 228, 208, 180),
      Line(kBrown, 48, 176, 208, 224),
      Line(kBrown, 48, 180, 208, 228),
      Fill(kLightRed, 88, 104, 167, 199),
      Fill(kLightRed, 112, 64, 143, 103),
      Fill(kYellow, 104, 128, 151, 199),
      Fill(kYellow, 120, 104, 135, 127),
      Fill(kWhite, 120, 160, 135, 191),
      Dot(kYellow, 80, 72),
      Dot(kYellow, 176, 56),
      Dot(kLightRed, 160, 32),
      Fill(kDarkGrey, 32, 224, 55, 239),
      Fill(kDarkGrey, 200, 224, 223, 239),
  };
  document.SetShapes(kCampfire, Draw(kCampfireShapes));

  // The brown hull has a yellow rail line and carries a mast with three white sail strips that
  // shorten outward under a light red pennant. Light cyan lines below are ripples.
  constexpr Shape kBoatShapes[] = {
      Fill(kBrown, 24, 168, 231, 191),   Fill(kBrown, 48, 192, 207, 215),
      Line(kYellow, 24, 168, 231, 168),  Fill(kBrown, 124, 32, 131, 167),
      Fill(kWhite, 136, 40, 159, 151),   Fill(kWhite, 160, 72, 183, 151),
      Fill(kWhite, 184, 104, 199, 151),  Fill(kLightRed, 132, 24, 155, 35),
      Line(kLightCyan, 8, 224, 72, 224), Line(kLightCyan, 184, 232, 248, 232),
  };
  document.SetShapes(kBoat, Draw(kBoatShapes));

  // The boulder is stepped dark grey rock with a lit upper left and a black crack made of two
  // joined lines.
  constexpr Shape kBoulderShapes[] = {
      Fill(kDarkGrey, 88, 88, 175, 111),  Fill(kDarkGrey, 56, 112, 207, 199),
      Fill(kDarkGrey, 72, 200, 191, 215), Fill(kLightGrey, 88, 88, 127, 103),
      Fill(kLightGrey, 56, 112, 87, 151), Line(kBlack, 136, 136, 160, 176),
      Line(kBlack, 160, 176, 152, 199),
  };
  document.SetShapes(kBoulder, Draw(kBoulderShapes));
}

// People and beasts face the viewer or walk to the left.
void DrawCreatures(Document& document) {
  // The traveller uses the shared hero figure.
  document.SetShapes(kTraveller, Draw(kHeroFigure));

  constexpr Shape kWolfShapes[] = {
      // body with a dark back, head, snout, ear, red eye
      Fill(kLightGrey, 72, 112, 191, 159),
      Fill(kDarkGrey, 72, 112, 191, 119),
      Fill(kLightGrey, 32, 88, 79, 135),
      Fill(kLightGrey, 12, 112, 31, 131),
      Fill(kLightGrey, 48, 68, 63, 87),
      Dot(kLightRed, 44, 100),
      Dot(kLightRed, 45, 100),
      // legs, tail
      Fill(kLightGrey, 80, 160, 91, 215),
      Fill(kLightGrey, 104, 160, 115, 215),
      Fill(kLightGrey, 164, 160, 175, 215),
      Fill(kLightGrey, 184, 160, 195, 215),
      Line(kLightGrey, 191, 120, 235, 84),
      Line(kLightGrey, 191, 124, 239, 88),
      Line(kLightGrey, 191, 128, 239, 92),
  };
  // The eye is two dots side by side and the tail is three parallel lines, which gives both more
  // width than a single dot or line.
  document.SetShapes(kWolf, Draw(kWolfShapes));

  constexpr Shape kBanditShapes[] = {
      // hood with eyes in its shadow, red scarf
      Fill(kBrown, 96, 16, 159, 79),
      Fill(kBlack, 108, 40, 147, 79),
      Fill(kWhite, 116, 52, 123, 59),
      Fill(kWhite, 132, 52, 139, 59),
      Fill(kRed, 104, 64, 151, 79),
      // cloak, arm, boots
      Fill(kBrown, 80, 80, 175, 207),
      Line(kBlack, 127, 80, 127, 207),
      Fill(kBrown, 56, 88, 79, 151),
      Fill(kDarkGrey, 88, 208, 119, 235),
      Fill(kDarkGrey, 136, 208, 167, 235),
      // dagger
      Line(kWhite, 184, 96, 216, 56),
      Line(kWhite, 185, 97, 217, 57),
      Fill(kYellow, 176, 96, 191, 111),
  };
  // The dagger blade is two lines one unit apart for thickness, with the yellow hilt at its lower
  // end.
  document.SetShapes(kBandit, Draw(kBanditShapes));

  constexpr Shape kDragonShapes[] = {
      // wing
      Fill(kLightRed, 120, 88, 207, 119),
      Fill(kLightRed, 144, 56, 215, 87),
      Fill(kLightRed, 168, 24, 223, 55),
      Line(kRed, 120, 119, 223, 24),
      Line(kRed, 168, 119, 223, 40),
      // body, neck, head with its jaw and eye, breathing fire
      Fill(kRed, 80, 120, 199, 175),
      Fill(kRed, 48, 80, 87, 135),
      Fill(kRed, 12, 60, 79, 91),
      Fill(kRed, 24, 92, 63, 99),
      Fill(kYellow, 40, 68, 47, 75),
      Fill(kYellow, 0, 96, 19, 103),
      Fill(kLightRed, 0, 104, 11, 111),
      // legs, tail, belly
      Fill(kRed, 96, 176, 115, 215),
      Fill(kRed, 164, 176, 183, 215),
      Fill(kRed, 200, 152, 239, 167),
      Line(kRed, 239, 159, 251, 131),
      Line(kYellow, 88, 175, 191, 175),
  };
  document.SetShapes(kDragon, Draw(kDragonShapes));

  constexpr Shape kPeasantShapes[] = {
      // straw hat, face
      Fill(kYellow, 80, 32, 175, 43),
      Fill(kYellow, 104, 12, 151, 31),
      Fill(kWhite, 108, 44, 147, 79),
      Dot(kBlack, 118, 56),
      Dot(kBlack, 137, 56),
      // green smock, arms, legs
      Fill(kGreen, 92, 80, 163, 167),
      Fill(kGreen, 68, 84, 91, 143),
      Fill(kGreen, 164, 84, 187, 143),
      Fill(kBrown, 100, 168, 123, 231),
      Fill(kBrown, 132, 168, 155, 231),
      // pitchfork
      Line(kBrown, 200, 40, 200, 240),
      Line(kLightGrey, 184, 40, 216, 40),
      Line(kLightGrey, 184, 40, 184, 16),
      Line(kLightGrey, 200, 40, 200, 16),
      Line(kLightGrey, 216, 40, 216, 16),
  };
  document.SetShapes(kPeasant, Draw(kPeasantShapes));

  constexpr Shape kKnightShapes[] = {
      // plume, helmet
      Fill(kLightRed, 124, 0, 139, 23),
      Fill(kLightGrey, 100, 24, 155, 75),
      Line(kBlack, 108, 48, 147, 48),
      // armour with its shaded side, arm, legs
      Fill(kLightGrey, 88, 80, 167, 167),
      Fill(kDarkGrey, 148, 80, 167, 167),
      Fill(kLightGrey, 172, 84, 195, 143),
      Fill(kDarkGrey, 96, 168, 119, 235),
      Fill(kDarkGrey, 136, 168, 159, 235),
      // shield with a yellow cross
      Fill(kBlue, 24, 88, 83, 175),
      Fill(kYellow, 48, 96, 59, 167),
      Fill(kYellow, 32, 120, 75, 131),
      // lance
      Line(kWhite, 212, 8, 212, 160),
      Line(kWhite, 213, 8, 213, 160),
      Fill(kYellow, 200, 144, 223, 151),
  };
  // The lance is likewise two lines one unit apart, with a yellow grip across its lower part.
  document.SetShapes(kKnight, Draw(kKnightShapes));

  constexpr Shape kSheepShapes[] = {
      // fleece
      Fill(kWhite, 56, 96, 191, 167),
      Fill(kWhite, 72, 80, 175, 95),
      Fill(kWhite, 72, 168, 175, 175),
      // head, ear, eye, legs
      Fill(kDarkGrey, 184, 80, 231, 127),
      Fill(kDarkGrey, 176, 72, 191, 87),
      Dot(kWhite, 216, 96),
      Fill(kDarkGrey, 80, 176, 91, 215),
      Fill(kDarkGrey, 104, 176, 115, 215),
      Fill(kDarkGrey, 144, 176, 155, 215),
      Fill(kDarkGrey, 164, 176, 175, 215),
  };
  document.SetShapes(kSheep, Draw(kSheepShapes));

  // The body is three stacked yellow fills. The tail on the right is a triangle of three lines
  // with a line across it, and a brown line behind the black eye marks the gill.
  constexpr Shape kFishShapes[] = {
      Fill(kYellow, 64, 104, 175, 151),  Fill(kYellow, 88, 88, 151, 103),
      Fill(kYellow, 88, 152, 151, 167),  Line(kYellow, 175, 127, 223, 88),
      Line(kYellow, 223, 88, 223, 167),  Line(kYellow, 223, 167, 175, 127),
      Line(kYellow, 200, 108, 200, 147), Fill(kBlack, 88, 116, 95, 123),
      Line(kBrown, 120, 104, 120, 151),
  };
  document.SetShapes(kFish, Draw(kFishShapes));
}

}  // namespace

// Each code is given its shapes in exactly one of these groups.
void DrawWorldSymbols(Document& document) {
  DrawLowlands(document);
  DrawHighlands(document);
  DrawWays(document);
  DrawBuildings(document);
  DrawThings(document);
  DrawCreatures(document);
}

}  // namespace kletko::samples
