// The example rules file that users copy: it must do what its comments say. And the same
// level and rules give the same bytes, whole or area by area.
#include <gtest/gtest.h>

#include <random>

#include "area_operations.h"
#include "rules_apply.h"
#include "rules_fixture.h"
#include "rules_lint.h"
#include "rules_reader.h"

namespace kletko::test {
namespace {

const char kExampleRules[] =
    "seed 7                        # the random outputs below come from this seed\n"
    "set WALL  = 1 16..62          # a wall and all of its formed shapes\n"
    "set FLOOR = 0 2..15\n"
    "outside WALL                  # cells past the matrix's edge count as WALL\n"
    "pass layer 1                  # the rules of a pass write layer 1\n"
    "rule floor_variety            # on floor, 1 cell in 5 becomes 2 or 3; 2 twice as likely "
    "as 3\n"
    "  FLOOR\n"
    "  -> 2:2 3:1 chance 20%\n"
    "blob WALL -> 16               # the 47 forms of WALL by its 8 neighbours: codes 16..62\n"
    "pass layer 2\n"
    "rule torch                    # a torch on layer 2 where a wall of layer 1 has floor below "
    "it\n"
    "  0                           # (this layer's cell is empty)\n"
    "  layer 1\n"
    "  *  *     *\n"
    "  *  WALL  *\n"
    "  *  FLOOR *\n"
    "  -> 80 chance 10%\n";

constexpr int kWidth = 60;
constexpr int kHeight = 40;

// A walled level of rooms on layer 1, layer 2 empty.
void MakeRooms(Document& document) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(kWidth);
  geometry.SetHeight(kHeight);
  geometry.SetLayerCount(2);
  for (int row = 1; row <= kHeight; ++row) {
    for (int column = 1; column <= kWidth; ++column) {
      // The outer border is wall. So is row 15, except at doors in columns with column % 11 == 5,
      // such as 5, 16, 27, 38 and 49. Column 30 is wall too, except at rows with row % 9 == 4,
      // such as 4, 13, 22 and 31.
      const bool wall = row == 1 || row == kHeight || column == 1 || column == kWidth ||
                        (row == 15 && column % 11 != 5) || (column == 30 && row % 9 != 4);
      document.SetCell(column, row, 1, wall ? 1 : 0);
      document.SetCell(column, row, 2, 0);
    }
  }
}

bool InRange(int code, int first, int last) {
  return code >= first && code <= last;
}

// The first pass holds floor_variety and the blob, so its blob line counts as one rule. RuleCount
// sums over both passes: 2 + 1 = 3.
TEST(ExampleRules, IsReadAsWritten) {
  const RulesRead read = ReadRules(kExampleRules);
  ASSERT_FALSE(read.error.has_value());
  EXPECT_EQ(read.rules->seed, 7u);
  ASSERT_EQ(read.rules->passes.size(), 2u);
  EXPECT_EQ(read.rules->passes[0].layer, 1);
  EXPECT_EQ(read.rules->passes[0].rules.size(), 2u);
  EXPECT_EQ(read.rules->passes[1].layer, 2);
  EXPECT_EQ(read.rules->RuleCount(), 3);
}

TEST(ExampleRules, DoWhatTheirCommentsSay) {
  Document before;
  MakeRooms(before);
  Document document;
  MakeRooms(document);
  ApplyRulesToLevel(document, CompileRules(kExampleRules));
  const MatrixCells& old_cells = before.Cells();
  const MatrixCells& cells = document.Cells();

  // The corners and sides of the outer wall, whose outside counts as wall.
  EXPECT_EQ(cells.At(1, 1, 1), 16 + 44);             // all but the south-east neighbour
  EXPECT_EQ(cells.At(5, 1, 1), 16 + 36);             // floor on the three cells below
  EXPECT_EQ(cells.At(kWidth, kHeight, 1), 16 + 33);  // all but the north-west one

  int floor = 0, twos = 0, threes = 0, walls_above_floor = 0, torches = 0;
  for (int row = 1; row <= kHeight; ++row) {
    for (int column = 1; column <= kWidth; ++column) {
      const int code = cells.At(column, row, 1);
      // Cells that were wall must have become one of the 47 blob forms. Cells that were floor may
      // only have become 2 or 3, or stayed 0.
      if (old_cells.At(column, row, 1) == 1) {
        EXPECT_TRUE(InRange(code, 16, 62)) << column << "," << row;
      } else {
        ++floor;
        EXPECT_TRUE(code == 0 || code == 2 || code == 3) << column << "," << row;
        twos += code == 2;
        threes += code == 3;
      }
      // The check combines this cell's new code with the old code of the cell below. The bottom
      // row is excluded because the cell below it is outside the level.
      const bool wall_above_floor =
          row < kHeight && InRange(code, 16, 62) && old_cells.At(column, row + 1, 1) == 0;
      walls_above_floor += wall_above_floor;
      if (cells.At(column, row, 2) == 80) {
        ++torches;
        EXPECT_TRUE(wall_above_floor) << column << "," << row;
      } else {
        EXPECT_EQ(cells.At(column, row, 2), 0);
      }
    }
  }
  // One floor cell in five, 2 twice as likely as 3; one torch in ten.
  EXPECT_NEAR((twos + threes) / double(floor), 0.2, 0.03);
  EXPECT_NEAR(twos / double(twos + threes), 2.0 / 3, 0.06);
  EXPECT_GT(torches, 0);
  EXPECT_NEAR(torches / double(walls_above_floor), 0.1, 0.06);

  // Every set holds the outputs of its layer's pass: a second run changes nothing.
  EXPECT_EQ(ApplyRulesToLevel(document, CompileRules(kExampleRules)).changed_cells, 0);
}

TEST(ExampleRules, LintNamesTheTorchWhoseOutputIsNotEmpty) {
  const std::vector<LintFinding> findings = LintRules(CompileRules(kExampleRules));
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].line, 11);
  EXPECT_EQ(findings[0].kind, LintKind::OutputOutsideSet);
  EXPECT_EQ(findings[0].values, QStringList{QStringLiteral("80")});
}

// All of layer 1's rows come first, then layer 2's, each as kWidth bytes read from Row(row,
// layer).
std::vector<uint8_t> LevelBytes(const Document& document) {
  std::vector<uint8_t> bytes;
  for (int layer = 1; layer <= 2; ++layer) {
    for (int row = 1; row <= kHeight; ++row) {
      const uint8_t* cells = document.Cells().Row(row, layer);
      bytes.insert(bytes.end(), cells, cells + kWidth);
    }
  }
  return bytes;
}

TEST(RulesDeterminism, TheSameLevelAndRulesGiveTheSameBytesAndTheSeedMatters) {
  std::vector<uint8_t> results[3];
  const std::string seeds[3] = {"seed 7", "seed 7", "seed 8"};
  for (int i = 0; i < 3; ++i) {
    Document document;
    MakeRooms(document);
    std::string rules = kExampleRules;
    // Replaces the text's first six characters, "seed 7". Every replacement is six characters
    // long, so the rest of the rules stay as written.
    rules.replace(0, 6, seeds[i]);
    ApplyRulesToLevel(document, CompileRules(rules));
    results[i] = LevelBytes(document);
  }
  EXPECT_EQ(results[0], results[1]);
  EXPECT_NE(results[0], results[2]);
}

TEST(RulesDeterminism, WeightsAndChanceHoldOverALargeFloor) {
  Document document;
  document.Geometry().SetWidth(200);
  document.Geometry().SetHeight(200);
  // Over 200 * 200 = 40000 cells, 12.5% is about 5000 changed cells. With weights 3:1, three
  // quarters of those should be 1.
  ApplyRulesToLevel(document, CompileRules("rule r\n0\n-> 1:3 2:1 chance 12.5%\n"));
  int ones = 0, twos = 0;
  for (int row = 1; row <= 200; ++row) {
    for (int column = 1; column <= 200; ++column) {
      ones += document.Cells().At(column, row, 1) == 1;
      twos += document.Cells().At(column, row, 1) == 2;
    }
  }
  EXPECT_NEAR((ones + twos) / 40000.0, 0.125, 0.01);
  EXPECT_NEAR(ones / double(ones + twos), 0.75, 0.03);
}

// Random edits, each followed by the rules around what it changed: the level stays as the
// rules over the whole level would leave it.
TEST(RulesAroundAChange, LeaveTheLevelAsTheWholeLevelRunWould) {
  // The wide rule's 5 x 5 pattern reaches two cells from its centre. ApplyRulesAround must
  // therefore look that far around each change.
  const std::string extra =
      "pass layer 1\n"
      "rule wide   # a reach of two cells\n"
      "  FLOOR * * * *\n"
      "  * * * * *\n"
      "  * * FLOOR * *\n"
      "  * * * * *\n"
      "  * * * * WALL\n"
      "  -> 5:1 6:1 chance 30%\n";
  const RuleSet rules = CompileRules(std::string(kExampleRules) + extra);
  RulesWorkspace workspace;
  for (const unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 random(seed);
    Document document;
    MakeRooms(document);
    ApplyRulesToLevel(document, rules);
    for (int edit = 0; edit < 60; ++edit) {
      // The position in the change log before this edit. Since then delivers only the areas
      // recorded after it, and its result must be true.
      const uint64_t seen = document.ChangedAreas().End();
      const int column = 1 + static_cast<int>(random() % kWidth);
      const int row = 1 + static_cast<int>(random() % kHeight);
      const int layer = 1 + static_cast<int>(random() % 2);
      // The code is 1 for a wall or 0 for floor, on either layer.
      const uint8_t code = random() % 2 == 0 ? 1 : 0;
      switch (random() % 3) {
        case 0:
          document.SetCell(column, row, layer, code);
          break;
        case 1:
          FillRectangle(document, layer,
                        {column, row, 1 + int(random() % 6), 1 + int(random() % 4)}, code);
          break;
        default:
          FloodFill(document, layer, column, row, code);
          break;
      }
      std::vector<ChangedArea> changed;
      ASSERT_TRUE(document.ChangedAreas().Since(
          seen, [&](const ChangedArea& area) { changed.push_back(area); }));
      // The same workspace is reused across every edit and seed.
      ApplyRulesAround(document, rules, changed, workspace);
    }
    // After 60 local updates, a run over the whole level must find nothing left to change.
    EXPECT_EQ(ApplyRulesToLevel(document, rules).changed_cells, 0) << "seed " << seed;
  }
}

}  // namespace
}  // namespace kletko::test
