// The dungeon: 40 x 30 cells, one layer, drawn as a map of characters so the layout reads in
// the source; its rules then give the walls their forms and vary the floor. Its top-left corner is
// the first room, the part the editor shows on opening.
#include <array>
#include <string_view>

#include "dungeon_symbols.h"
#include "rule_forms.h"
#include "sample_levels.h"

namespace kletko::samples {

namespace {

constexpr int kWidth = 40, kHeight = 30;

constexpr std::array<std::string_view, kHeight> kMap = {
    "####t#####       #####t###########t#####", "#<......B#       #.............b.......#",
    "#.......B#########..O...O....~~~~~...O.#", "#..@.....+.......+.........~~~~~~~~~...#",
    "#........#########.........~~~~~~~~~...#", "#.%...k..#       #.......s.~~~~~~~~~.$.#",
    "#......r.#       #.........~~~~~~~~~...#", "####+#####       #..O...O...~~~~~~~..O.#",
    "   #.#           #.%..................!#", "   #.#           #####+#################",
    "   #.#               #.#                ", "####+#######         #.#    ############",
    "#%.........#  ########+#### #^....==../#", "#..O....O..#  #%.........c# #.....==...#",
    "#....s.....####..S........# #..o..==...#", "#..........+..+........S..###.....==...#",
    "#.c......g.####...........+.H..........#", "#.....%....#  #...........###....==....#",
    "#..O....O..#  #.....S.....# #..o.==....#", "#...^.^....#  #.%.......j.# #....==....#",
    "#####+######  #...........# #^...==..BB#", "    #.#       ######+###### ############",
    "    #.#            #.#                  ", "#####L#######      #.#  ################",
    "#.....^.....#      #.#  #..%.......O...#", "#.$.$.$.$.$.#      #.####.......j......#",
    "#...........#      #....+..............#", "#.c...!...c.#      ######....o.......>.#",
    "#.....%.....#           #..........O...#", "#############           ################",
};

// The code of a map character; 255 for a character the legend lacks.
constexpr uint8_t CodeOf(char c) {
  switch (c) {
    case ' ':
      return kVoid;
    case '.':
      return kFloor;
    case '#':
      return kWall;
    case 'O':
      return kPillar;
    case '~':
      return kWater;
    case '=':
      return kLava;
    case '>':
      return kStairsDown;
    case '<':
      return kStairsUp;
    case '+':
      return kDoor;
    case 'L':
      return kLockedDoor;
    case 'H':
      return kPortcullis;
    case 'k':
      return kKey;
    case 'c':
      return kChest;
    case '$':
      return kGold;
    case '!':
      return kPotion;
    case '/':
      return kSword;
    case '@':
      return kHero;
    case 's':
      return kSkeleton;
    case 'j':
      return kSlime;
    case 'r':
      return kRat;
    case 'b':
      return kBat;
    case 'o':
      return kOrc;
    case 'g':
      return kGhost;
    case 'S':
      return kSpider;
    case '^':
      return kSpikes;
    case 't':
      return kTorch;
    case '%':
      return kBones;
    case 'B':
      return kBarrel;
    default:
      return 255;
  }
}

constexpr bool MapIsWhole() {
  for (std::string_view row : kMap) {
    if (row.size() != kWidth)
      return false;
    for (char c : row) {
      if (CodeOf(c) == 255)
        return false;
    }
  }
  return true;
}
static_assert(MapIsWhole(), "every row holds 40 characters of the legend");

}  // namespace

void MakeDungeon(Document& document) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(kWidth);
  geometry.SetHeight(kHeight);
  geometry.SetLayerCount(1);
  for (int row = 1; row <= kHeight; ++row) {
    for (int column = 1; column <= kWidth; ++column)
      document.SetCell(column, row, 1, CodeOf(kMap[row - 1][column - 1]));
  }
  DrawDungeonSymbols(document);
  DrawWallForms(document);
  DrawFloorVariants(document);
  // The level is kept formed by its rules, so `kletkograf-cli rules check` passes on it.
  ApplySampleRules(document, DungeonRules());
}

}  // namespace kletko::samples
