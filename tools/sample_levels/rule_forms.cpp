/*
 * Writes the text of the sample rules files and draws the symbols of the codes those rules
 * produce: the dungeon wall forms, cracked and mossy floor, and the shores of shallow water. Here
 * shapes are gathered in vectors, because their number depends on the form, and SymbolOf then
 * packs them into a symbol. ApplySampleRules reads a rules text and runs it over the whole level.
 * The literal code numbers in the rules text must agree with the codes whose symbols are drawn
 * here.
 */
#include "rule_forms.h"

#include <vector>

#include "blob_forms.h"
#include "dungeon_symbols.h"
#include "rules_apply.h"
#include "rules_reader.h"
#include "symbol_drawing.h"
#include "world_symbols.h"

namespace kletko::samples {
namespace {

// Each band covers 0..31 or 224..255 along its edge, so it is 32 units wide.
constexpr uint8_t kBand = 31;  // the width of an edge band, in the symbol's units

// Unlike Draw, this has no compile-time size check. The lists built in this file hold at most
// eight shapes.
Symbol SymbolOf(const std::vector<Shape>& shapes) {
  Symbol symbol{};
  PutShapes(symbol, 0, shapes.data(), shapes.size());
  return symbol;
}

// The flagstones of the dungeon's floor.
void AddFlagstones(std::vector<Shape>& shapes) {
  // These are the same four joints as kFlagstones in dungeon_symbols.cpp, so the cracked and mossy
  // floors line up with plain floor.
  shapes.push_back(Line(kDarkGrey, 0, 127, 255, 127));
  shapes.push_back(Line(kDarkGrey, 127, 0, 127, 127));
  shapes.push_back(Line(kDarkGrey, 63, 128, 63, 255));
  shapes.push_back(Line(kDarkGrey, 191, 128, 191, 255));
}

}  // namespace

// The numbers in the text are literal: 2 and 1 are kWall and kFloor, 64..110 are the wall forms
// from kFirstWallForm, and 28 and 29 are the floor variants. A change to any of those constants
// must be made here too.
QByteArray DungeonRules() {
  return "# The dungeon: walls take their forms from the eight cells around them, and the floor\n"
         "# varies, one cell in seven cracked or mossy.\n"
         "seed 1\n"
         "set WALL  = 2 64..110       # a wall and its 47 forms\n"
         "set FLOOR = 1 28 29         # floor, cracked floor, mossy floor\n"
         "outside 0                   # past the edge is the void\n"
         "rule floor_variety\n"
         "  FLOOR\n"
         "  -> 28:1 29:1 chance 15%\n"
         "blob WALL -> 64\n";
}

// One rule a shore form: shallow water whose sides face land (anything but water) where the
// form's bits say, and water elsewhere; open water goes back to plain shallow water.
QByteArray OverworldRules() {
  QByteArray text =
      "# The overworld: shallow water takes a shore of sand on each side that faces land.\n"
      "# Deep water and the shores count as water; bridges, like all else, as land.\n"
      "set WATER   = 9 10 48..62\n"
      "set SHALLOW = 9 48..62\n";
  // A set bit means that side faces land and is written !WATER. The space before WATER keeps both
  // strings seven characters wide, so the grid columns line up.
  const auto side = [](int mask, int bit) { return (mask & bit) != 0 ? "!WATER" : " WATER"; };
  // Example: mask 5 puts !WATER above and below a SHALLOW cell and WATER to its left and right,
  // and its output is 48 + 5 - 1 = 52. The corners are *, which accepts any cell.
  for (int mask = 0; mask < 16; ++mask) {
    text += "rule shore_" + QByteArray::number(mask) + "\n";
    text += QByteArray("  *       ") + side(mask, 1) + "  *\n";
    text += QByteArray("  ") + side(mask, 8) + " SHALLOW " + side(mask, 2) + "\n";
    text += QByteArray("  *       ") + side(mask, 4) + "  *\n";
    // Mask 0 gives back 9, so a shore whose land is gone turns into plain shallow water again.
    text += "  -> " + QByteArray::number(mask == 0 ? 9 : kFirstShore + mask - 1) + "\n";
  }
  return text;
}

void DrawWallForms(Document& document) {
  const auto& masks = BlobFormMasks();
  // Form number form gets code kFirstWallForm + form. A side whose bit is clear gets a dark band.
  for (int form = 0; form < kBlobFormCount; ++form) {
    const uint8_t mask = masks[form];
    const auto has = [mask](uint8_t bit) { return (mask & bit) != 0; };
    std::vector<Shape> shapes = {
        Fill(kLightGrey, 0, 0, 255, 255),
        Line(kDarkGrey, 0, 84, 255, 84),
        Line(kDarkGrey, 0, 170, 255, 170),
    };
    if (!has(kBlobNorth))
      shapes.push_back(Fill(kDarkGrey, 0, 0, 255, kBand));
    if (!has(kBlobEast))
      shapes.push_back(Fill(kDarkGrey, 255 - kBand, 0, 255, 255));
    if (!has(kBlobSouth))
      shapes.push_back(Fill(kDarkGrey, 0, 255 - kBand, 255, 255));
    if (!has(kBlobWest))
      shapes.push_back(Fill(kDarkGrey, 0, 0, kBand, 255));
    // Inner corner: with walls to the north and east but none to the north-east, a dark square
    // goes at 224..255 by 0..31.
    if (has(kBlobNorth) && has(kBlobEast) && !has(kBlobNorthEast))
      shapes.push_back(Fill(kDarkGrey, 255 - kBand, 0, 255, kBand));
    if (has(kBlobSouth) && has(kBlobEast) && !has(kBlobSouthEast))
      shapes.push_back(Fill(kDarkGrey, 255 - kBand, 255 - kBand, 255, 255));
    if (has(kBlobSouth) && has(kBlobWest) && !has(kBlobSouthWest))
      shapes.push_back(Fill(kDarkGrey, 0, 255 - kBand, kBand, 255));
    if (has(kBlobNorth) && has(kBlobWest) && !has(kBlobNorthWest))
      shapes.push_back(Fill(kDarkGrey, 0, 0, kBand, kBand));
    document.SetShapes(kFirstWallForm + form, SymbolOf(shapes));
  }
}

void DrawFloorVariants(Document& document) {
  std::vector<Shape> cracked;
  AddFlagstones(cracked);
  cracked.push_back(Line(kLightGrey, 24, 24, 72, 64));
  cracked.push_back(Line(kLightGrey, 72, 64, 96, 112));
  cracked.push_back(Line(kLightGrey, 152, 168, 216, 200));
  document.SetShapes(kCrackedFloor, SymbolOf(cracked));

  std::vector<Shape> mossy;
  AddFlagstones(mossy);
  mossy.push_back(Fill(kGreen, 16, 16, 47, 39));
  mossy.push_back(Fill(kGreen, 144, 152, 183, 175));
  mossy.push_back(Dot(kLightGreen, 88, 200));
  mossy.push_back(Dot(kLightGreen, 208, 56));
  document.SetShapes(kMossyFloor, SymbolOf(mossy));
}

void DrawShores(Document& document) {
  constexpr uint8_t kSandWidth = 47;
  // Mask 0 gets no symbol, since the rules turn that case into code 9. The sand strips are 48
  // units wide and overlap at the corner where two adjacent sides both face land.
  for (int mask = 1; mask < 16; ++mask) {
    std::vector<Shape> shapes = {
        Fill(kCyan, 0, 0, 255, 255),
        Line(kLightCyan, 80, 112, 112, 96),
        Line(kLightCyan, 112, 96, 144, 112),
        Line(kLightCyan, 144, 112, 176, 96),
    };
    if ((mask & 1) != 0)
      shapes.push_back(Fill(kYellow, 0, 0, 255, kSandWidth));
    if ((mask & 2) != 0)
      shapes.push_back(Fill(kYellow, 255 - kSandWidth, 0, 255, 255));
    if ((mask & 4) != 0)
      shapes.push_back(Fill(kYellow, 0, 255 - kSandWidth, 255, 255));
    if ((mask & 8) != 0)
      shapes.push_back(Fill(kYellow, 0, 0, kSandWidth, 255));
    document.SetShapes(kFirstShore + mask - 1, SymbolOf(shapes));
  }
}

// When the text cannot be read, no rule runs and the level stays as drawn; nothing is reported.
void ApplySampleRules(Document& document, const QByteArray& rules) {
  const RulesRead read = ReadRules(rules);
  if (read.rules)
    ApplyRulesToLevel(document, *read.rules);
}

}  // namespace kletko::samples
