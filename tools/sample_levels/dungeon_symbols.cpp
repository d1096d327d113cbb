/*
 * Builds the symbol of every dungeon code except the void from lists of shapes in the symbol's
 * 0..255 square and stores each one in the document with SetShapes. DrawDungeonSymbols calls four
 * helpers in turn, one per palette row, and each helper sets only its own codes. Most things that
 * stand on the floor go through DrawOver with kFlagstones as the ground, so the floor joints show
 * around them. Water, lava, the wall, the door and the portcullis instead fill the whole square
 * themselves. Draw and DrawOver stop the build at compile time for any symbol of more than twenty
 * shapes.
 */
#include "dungeon_symbols.h"

#include "shared_figures.h"
#include "symbol_drawing.h"

namespace kletko::samples {

namespace {

// Flagstones: dark joints on black, so that whatever stands on the floor stays bright.
constexpr Shape kFlagstones[] = {
    Line(kDarkGrey, 0, 127, 255, 127),
    Line(kDarkGrey, 127, 0, 127, 127),
    Line(kDarkGrey, 63, 128, 63, 255),
    Line(kDarkGrey, 191, 128, 191, 255),
};

// Light grey blocks in three courses with dark mortar.
constexpr Shape kStoneBlocks[] = {
    Fill(kLightGrey, 0, 0, 255, 255),    Line(kDarkGrey, 0, 84, 255, 84),
    Line(kDarkGrey, 0, 170, 255, 170),   Line(kDarkGrey, 127, 0, 127, 84),
    Line(kDarkGrey, 63, 85, 63, 170),    Line(kDarkGrey, 191, 85, 191, 170),
    Line(kDarkGrey, 127, 171, 127, 255),
};

// A wooden door seen from the front in a stone frame; planks, iron bands and a handle.
constexpr Shape kDoorShapes[] = {
    Fill(kLightGrey, 0, 0, 255, 255),   Fill(kBrown, 40, 24, 215, 255),
    Line(kBlack, 84, 24, 84, 255),      Line(kBlack, 128, 24, 128, 255),
    Line(kBlack, 172, 24, 172, 255),    Fill(kDarkGrey, 40, 64, 215, 75),
    Fill(kDarkGrey, 40, 192, 215, 203), Fill(kYellow, 184, 128, 199, 143),
};

// Floor and wall are the two grounds that other symbols reuse; the pillar stands on flagstones,
// and the stairs stand on their own copy of them.
void DrawBuilding(Document& document) {
  document.SetShapes(kFloor, Draw(kFlagstones));
  document.SetShapes(kWall, Draw(kStoneBlocks));

  // Ten shapes with the ground. The white and dark grey strips come after the shaft so that they
  // cover its two sides.
  constexpr Shape kPillarShapes[] = {
      // capital
      Fill(kLightGrey, 64, 24, 191, 47),
      // shaft
      Fill(kLightGrey, 84, 48, 171, 207),
      // lit side
      Fill(kWhite, 84, 48, 103, 207),
      // shaded side
      Fill(kDarkGrey, 152, 48, 171, 207),
      // base
      Fill(kLightGrey, 64, 208, 191, 231),
      Line(kDarkGrey, 64, 231, 191, 231),
  };
  document.SetShapes(kPillar, DrawOver(kFlagstones, kPillarShapes));

  // The full blue fill covers the cell, so water needs no floor beneath it; each wave crest is a
  // zigzag of joined line segments.
  constexpr Shape kWaterShapes[] = {
      Fill(kBlue, 0, 0, 255, 255),          Line(kLightBlue, 16, 80, 48, 60),
      Line(kLightBlue, 48, 60, 80, 80),     Line(kLightBlue, 80, 80, 112, 60),
      Line(kLightBlue, 136, 180, 168, 160), Line(kLightBlue, 168, 160, 200, 180),
      Line(kLightBlue, 200, 180, 232, 160), Line(kLightCyan, 152, 96, 184, 96),
      Line(kLightCyan, 48, 200, 80, 200),
  };
  document.SetShapes(kWater, Draw(kWaterShapes));

  // Three light red pools, each with a smaller yellow core inside it, and a white dot inside two
  // of the cores. They are listed from large to small so that each one lies on the one before.
  constexpr Shape kLavaShapes[] = {
      Fill(kRed, 0, 0, 255, 255),
      Fill(kLightRed, 24, 32, 111, 79),
      Fill(kLightRed, 144, 112, 231, 159),
      Fill(kLightRed, 40, 184, 127, 231),
      Fill(kYellow, 48, 44, 79, 63),
      Fill(kYellow, 168, 124, 199, 143),
      Fill(kYellow, 64, 196, 95, 215),
      Dot(kWhite, 60, 52),
      Dot(kWhite, 180, 132),
  };
  document.SetShapes(kLava, Draw(kLavaShapes));

  // Steps seen from the side, rising to the right, on the floor; a yellow arrow says which way
  // they lead.
  constexpr Shape kSteps[] = {
      Line(kDarkGrey, 0, 127, 255, 127),    Line(kDarkGrey, 127, 0, 127, 127),
      Line(kDarkGrey, 63, 128, 63, 255),    Line(kDarkGrey, 191, 128, 191, 255),
      Fill(kLightGrey, 32, 200, 239, 231),  Fill(kLightGrey, 88, 152, 239, 183),
      Fill(kLightGrey, 144, 104, 239, 135), Fill(kLightGrey, 200, 56, 239, 87),
      Line(kDarkGrey, 32, 231, 239, 231),   Line(kDarkGrey, 88, 183, 239, 183),
      Line(kDarkGrey, 144, 135, 239, 135),  Line(kDarkGrey, 200, 87, 239, 87),
  };
  // kSteps begins with the same four joints as kFlagstones, so stairs match the floor, and its
  // twelve shapes leave room for eight more. The arrow's head is two pairs of lines four units
  // apart, which thickens the strokes; its tip at y 144 points down.
  constexpr Shape kStairsDownShapes[] = {
      Fill(kYellow, 52, 24, 67, 120),  Line(kYellow, 28, 104, 60, 144),
      Line(kYellow, 60, 144, 92, 104), Line(kYellow, 32, 104, 60, 140),
      Line(kYellow, 60, 140, 88, 104),
  };
  document.SetShapes(kStairsDown, DrawOver(kSteps, kStairsDownShapes));

  // The same arrow turned over: the shaft runs lower and the head's tip sits at y 24, pointing up;
  // 17 shapes with the steps.
  constexpr Shape kStairsUpShapes[] = {
      Fill(kYellow, 52, 48, 67, 144), Line(kYellow, 28, 64, 60, 24), Line(kYellow, 60, 24, 92, 64),
      Line(kYellow, 32, 64, 60, 28),  Line(kYellow, 60, 28, 88, 64),
  };
  document.SetShapes(kStairsUp, DrawOver(kSteps, kStairsUpShapes));
}

// The door row. The locked door reuses the door's own shapes, and the key, chest, gold, potion and
// sword lie on flagstones.
void DrawDoorsAndFinds(Document& document) {
  document.SetShapes(kDoor, Draw(kDoorShapes));

  // Twelve shapes with the door below: a yellow lock body with a black keyhole and slot, and a
  // brown outline box above it.
  constexpr Shape kLockedDoorShapes[] = {
      Fill(kYellow, 100, 104, 155, 167),
      Fill(kBlack, 122, 116, 133, 131),
      Line(kBlack, 127, 132, 127, 151),
      Frame(kBrown, 108, 84, 147, 104),
  };
  document.SetShapes(kLockedDoor, DrawOver(kDoorShapes, kLockedDoorShapes));

  // Stands alone on a full fill: a black opening in the stone frame, four dark grey bars with a
  // white line down each bar's left edge, and two cross bars.
  constexpr Shape kPortcullisShapes[] = {
      Fill(kLightGrey, 0, 0, 255, 255),   Fill(kBlack, 32, 24, 223, 255),
      Line(kDarkGrey, 32, 24, 223, 24),   Fill(kDarkGrey, 60, 24, 67, 239),
      Fill(kDarkGrey, 100, 24, 107, 239), Fill(kDarkGrey, 148, 24, 155, 239),
      Fill(kDarkGrey, 188, 24, 195, 239), Fill(kDarkGrey, 32, 80, 223, 87),
      Fill(kDarkGrey, 32, 168, 223, 175), Line(kWhite, 60, 24, 60, 239),
      Line(kWhite, 100, 24, 100, 239),    Line(kWhite, 148, 24, 148, 239),
      Line(kWhite, 188, 24, 188, 239),
  };
  document.SetShapes(kPortcullis, Draw(kPortcullisShapes));

  // The bow is a yellow square with a black hole in it; the shaft runs right from the bow, with
  // two teeth hanging below.
  constexpr Shape kKeyShapes[] = {
      Fill(kYellow, 32, 92, 103, 163),   Fill(kBlack, 52, 112, 83, 143),
      Fill(kYellow, 104, 120, 231, 135), Fill(kYellow, 176, 136, 191, 175),
      Fill(kYellow, 208, 136, 223, 167), Line(kWhite, 36, 96, 99, 96),
  };
  document.SetShapes(kKey, DrawOver(kFlagstones, kKeyShapes));
  // The chest figure comes from shared_figures.h, so a change to it changes the chest of both
  // symbol sets.
  document.SetShapes(kChest, DrawOver(kFlagstones, kChestFigure));

  // Three stacked bars narrow upward, each with a brown line across its middle, and a white cross
  // and dot sit above them; 13 shapes with the floor.
  constexpr Shape kGoldShapes[] = {
      Fill(kYellow, 40, 176, 215, 215),
      Fill(kYellow, 72, 136, 183, 175),
      Fill(kYellow, 104, 100, 151, 135),
      Line(kBrown, 40, 196, 215, 196),
      Line(kBrown, 72, 156, 183, 156),
      Line(kBrown, 104, 118, 151, 118),
      Line(kWhite, 192, 40, 192, 72),
      Line(kWhite, 176, 56, 208, 56),
      Dot(kWhite, 64, 80),
  };
  document.SetShapes(kGold, DrawOver(kFlagstones, kGoldShapes));

  // The potion fill lies inside the glass box, so it must come after it; the red line runs along
  // the potion's bottom edge at y 215.
  constexpr Shape kPotionShapes[] = {
      // cork
      Fill(kBrown, 104, 24, 151, 47),
      // neck
      Fill(kLightGrey, 112, 48, 143, 87),
      // glass
      Fill(kLightGrey, 64, 88, 191, 223),
      // potion
      Fill(kLightRed, 72, 120, 183, 215),
      // gleam
      Fill(kWhite, 84, 132, 95, 183),
      Line(kRed, 72, 215, 183, 215),
  };
  document.SetShapes(kPotion, DrawOver(kFlagstones, kPotionShapes));

  // The blade's right half is light grey over the white fill, and two slanted lines meet near y 4
  // to form its point.
  constexpr Shape kSwordShapes[] = {
      // blade
      Fill(kWhite, 116, 16, 139, 167),
      Fill(kLightGrey, 128, 16, 139, 167),
      Line(kLightGrey, 116, 16, 127, 4),
      Line(kLightGrey, 139, 16, 128, 4),
      // guard, grip, pommel
      Fill(kYellow, 80, 168, 175, 183),
      Fill(kBrown, 118, 184, 137, 223),
      Fill(kYellow, 112, 224, 143, 243),
  };
  document.SetShapes(kSword, DrawOver(kFlagstones, kSwordShapes));
}

// The hero figure has fourteen shapes, so with the four joints it uses eighteen of the twenty
// slots. A larger figure would stop the build at the static_assert in DrawOver.
void DrawCreatures(Document& document) {
  document.SetShapes(kHero, DrawOver(kFlagstones, kHeroFigure));
  // 17 shapes with the ground; the arm lines start near the two ends of the top rib.
  constexpr Shape kSkeletonShapes[] = {
      // skull
      Fill(kWhite, 100, 16, 155, 67),
      Fill(kBlack, 108, 32, 123, 47),
      Fill(kBlack, 132, 32, 147, 47),
      Line(kBlack, 112, 60, 143, 60),
      // spine and ribs
      Line(kWhite, 127, 68, 127, 168),
      Line(kWhite, 92, 92, 163, 92),
      Line(kWhite, 96, 112, 159, 112),
      Line(kWhite, 100, 132, 155, 132),
      // arms, hips, legs
      Line(kWhite, 92, 88, 64, 156),
      Line(kWhite, 163, 88, 191, 156),
      Line(kWhite, 100, 168, 155, 168),
      Line(kWhite, 104, 168, 92, 236),
      Line(kWhite, 151, 168, 163, 236),
  };
  document.SetShapes(kSkeleton, DrawOver(kFlagstones, kSkeletonShapes));
  // The body is three fills that widen downward, with a darker green strip at the base; the black
  // eyes and the white gleam are drawn over it.
  constexpr Shape kSlimeShapes[] = {
      Fill(kLightGreen, 96, 80, 159, 111),  Fill(kLightGreen, 64, 112, 191, 143),
      Fill(kLightGreen, 40, 144, 215, 215), Fill(kGreen, 40, 200, 215, 215),
      Fill(kBlack, 92, 128, 111, 155),      Fill(kBlack, 144, 128, 163, 155),
      Fill(kWhite, 100, 88, 115, 99),       Line(kGreen, 96, 184, 159, 184),
  };
  document.SetShapes(kSlime, DrawOver(kFlagstones, kSlimeShapes));

  // Two dots at x 204 and 205 make an eye two units wide; the tail is two joined light magenta
  // lines running from the rump.
  constexpr Shape kRatShapes[] = {
      // body
      Fill(kBrown, 64, 136, 175, 191),
      Fill(kBrown, 96, 120, 159, 135),
      // head
      Fill(kBrown, 176, 128, 215, 175),
      // snout
      Fill(kBrown, 216, 148, 231, 167),
      // ear
      Fill(kLightMagenta, 180, 108, 195, 127),
      Dot(kLightRed, 204, 144),
      Dot(kLightRed, 205, 144),
      Line(kLightMagenta, 64, 172, 28, 188),
      Line(kLightMagenta, 28, 188, 40, 220),
      Line(kBrown, 88, 192, 80, 212),
      Line(kBrown, 152, 192, 160, 212),
  };
  document.SetShapes(kRat, DrawOver(kFlagstones, kRatShapes));

  // The black fills along each wing's lower edge cut the notches of the scallops, so they must
  // follow the wing fills; 17 shapes with the ground.
  constexpr Shape kBatShapes[] = {
      // wings with scalloped edges
      Fill(kMagenta, 32, 88, 111, 127),
      Fill(kMagenta, 16, 64, 47, 103),
      Fill(kMagenta, 144, 88, 223, 127),
      Fill(kMagenta, 208, 64, 239, 103),
      Fill(kBlack, 48, 116, 63, 127),
      Fill(kBlack, 80, 116, 95, 127),
      Fill(kBlack, 160, 116, 175, 127),
      Fill(kBlack, 192, 116, 207, 127),
      // body, ears, eyes
      Fill(kLightMagenta, 108, 84, 147, 151),
      Fill(kLightMagenta, 108, 68, 115, 83),
      Fill(kLightMagenta, 140, 68, 147, 83),
      Fill(kLightRed, 116, 96, 123, 103),
      Fill(kLightRed, 132, 96, 139, 103),
  };
  document.SetShapes(kBat, DrawOver(kFlagstones, kBatShapes));

  // 16 shapes with the ground; the axe head is placed just right of its handle line at x 212.
  constexpr Shape kOrcShapes[] = {
      // head: red eyes, white tusks
      Fill(kGreen, 96, 24, 159, 79),
      Fill(kLightRed, 108, 40, 119, 51),
      Fill(kLightRed, 136, 40, 147, 51),
      Fill(kWhite, 104, 64, 111, 79),
      Fill(kWhite, 144, 64, 151, 79),
      // leather, arms, legs
      Fill(kBrown, 80, 84, 175, 167),
      Fill(kGreen, 56, 88, 79, 155),
      Fill(kGreen, 176, 88, 199, 155),
      Fill(kDarkGrey, 88, 168, 119, 231),
      Fill(kDarkGrey, 136, 168, 167, 231),
      // axe
      Line(kBrown, 212, 32, 212, 200),
      Fill(kLightGrey, 214, 32, 243, 87),
  };
  document.SetShapes(kOrc, DrawOver(kFlagstones, kOrcShapes));

  // Black blocks along the bottom of the body cut its ragged hem. The eyes and mouth are black
  // too, and a white line runs down the left side.
  constexpr Shape kGhostShapes[] = {
      Fill(kLightCyan, 96, 24, 159, 47), Fill(kLightCyan, 72, 48, 183, 215),
      Fill(kBlack, 72, 200, 87, 215),    Fill(kBlack, 112, 200, 127, 215),
      Fill(kBlack, 152, 200, 167, 215),  Fill(kBlack, 96, 80, 115, 111),
      Fill(kBlack, 140, 80, 159, 111),   Fill(kBlack, 116, 136, 139, 167),
      Line(kWhite, 80, 56, 80, 192),
  };
  document.SetShapes(kGhost, DrawOver(kFlagstones, kGhostShapes));

  // The eight legs come first so that the body and head, drawn after them, cover the legs' inner
  // ends.
  constexpr Shape kSpiderShapes[] = {
      Line(kLightGrey, 104, 112, 40, 64),
      Line(kLightGrey, 100, 128, 24, 120),
      Line(kLightGrey, 100, 144, 32, 184),
      Line(kLightGrey, 108, 160, 56, 224),
      Line(kLightGrey, 151, 112, 215, 64),
      Line(kLightGrey, 155, 128, 231, 120),
      Line(kLightGrey, 155, 144, 223, 184),
      Line(kLightGrey, 147, 160, 199, 224),
      // body
      Fill(kRed, 96, 104, 159, 183),
      // head
      Fill(kRed, 108, 72, 147, 103),
      // mark
      Fill(kLightRed, 116, 128, 139, 159),
      Dot(kYellow, 118, 84),
      Dot(kYellow, 137, 84),
  };
  document.SetShapes(kSpider, DrawOver(kFlagstones, kSpiderShapes));
}

// Spikes, torch, bones and barrel.
void DrawTrapsAndClutter(Document& document) {
  // Three spikes stand on a dark grey strip, each with a light grey base and middle and a white
  // tip; the last fill colours the top of the middle spike light red.
  constexpr Shape kSpikesShapes[] = {
      Fill(kDarkGrey, 24, 200, 231, 219),   Fill(kLightGrey, 40, 160, 87, 199),
      Fill(kLightGrey, 52, 120, 75, 159),   Fill(kWhite, 60, 88, 67, 119),
      Fill(kLightGrey, 104, 160, 151, 199), Fill(kLightGrey, 116, 120, 139, 159),
      Fill(kWhite, 124, 72, 131, 119),      Fill(kLightGrey, 168, 160, 215, 199),
      Fill(kLightGrey, 180, 120, 203, 159), Fill(kWhite, 188, 88, 195, 119),
      Fill(kLightRed, 124, 72, 131, 83),
  };
  document.SetShapes(kSpikes, DrawOver(kFlagstones, kSpikesShapes));

  // In the map the torch letter appears only in the top wall row, so the torch is drawn over
  // kStoneBlocks; 12 shapes in all.
  constexpr Shape kTorchShapes[] = {
      // handle
      Fill(kBrown, 118, 120, 137, 207),
      // bracket
      Fill(kDarkGrey, 104, 196, 151, 207),
      // flame
      Fill(kLightRed, 104, 56, 151, 119),
      Fill(kYellow, 116, 72, 139, 119),
      Fill(kWhite, 124, 96, 131, 115),
  };
  document.SetShapes(kTorch, DrawOver(kStoneBlocks, kTorchShapes));

  // Each bone is two parallel lines four units apart, which makes a thicker stroke; the two bones
  // cross below the skull.
  constexpr Shape kBonesShapes[] = {
      Line(kWhite, 48, 200, 208, 152),
      Line(kWhite, 48, 204, 208, 156),
      Line(kWhite, 56, 148, 200, 212),
      Line(kWhite, 56, 152, 200, 216),
      // skull
      Fill(kWhite, 88, 64, 151, 119),
      Fill(kBlack, 96, 80, 111, 95),
      Fill(kBlack, 128, 80, 143, 95),
      Line(kBlack, 104, 108, 135, 108),
  };
  document.SetShapes(kBones, DrawOver(kFlagstones, kBonesShapes));

  // The barrel's outline is made of two overlapping fills, one tall and one wide. Two dark grey
  // hoops and two black stave lines lie over them.
  constexpr Shape kBarrelShapes[] = {
      Fill(kBrown, 72, 40, 183, 223),    Fill(kBrown, 60, 72, 195, 191),
      Fill(kDarkGrey, 60, 80, 195, 91),  Fill(kDarkGrey, 60, 172, 195, 183),
      Line(kBlack, 100, 40, 100, 223),   Line(kBlack, 155, 40, 155, 223),
      Frame(kDarkGrey, 72, 40, 183, 52),
  };
  document.SetShapes(kBarrel, DrawOver(kFlagstones, kBarrelShapes));
}

}  // namespace

// Every code from kFloor to kBarrel gets one symbol. The helpers set disjoint codes, so the order
// of these calls does not change the result.
void DrawDungeonSymbols(Document& document) {
  DrawBuilding(document);
  DrawDoorsAndFinds(document);
  DrawCreatures(document);
  DrawTrapsAndClutter(document);
}

}  // namespace kletko::samples
