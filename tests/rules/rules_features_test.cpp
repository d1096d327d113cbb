// Each feature of the rules file on a small level: the level, the rules, the level after the
// rules ran once over the whole of it.
#include <gtest/gtest.h>

#include "rules_apply.h"
#include "rules_fixture.h"

namespace kletko::test {
namespace {

// One row of the table below: the level is a list of layers, each given as rows of codes, and the
// rules text is compiled exactly as written.
struct FeatureCase {
  const char* name;
  std::vector<LayerRows> level;
  std::string rules;
  LayerRows expected;  // the last layer that the rules write
  // The layer that RowsOf reads for the comparison; it stays 1 except in APassWritesItsLayer,
  // whose pass writes layer 2.
  int expected_layer = 1;
};

class RulesFeature : public testing::TestWithParam<FeatureCase> {};

// SetLevel takes the layer count from the number of layers listed, and the rules run once over the
// whole level. Only the chosen layer is compared, so other layers the rules change go unchecked. A
// rules text that fails to compile is reported by CompileRules and leaves empty rules.
TEST_P(RulesFeature, GivesTheExpectedLevel) {
  const FeatureCase& c = GetParam();
  Document document;
  SetLevel(document, c.level);
  const RuleSet rules = CompileRules(c.rules);
  ApplyRulesToLevel(document, rules);
  EXPECT_EQ(RowsOf(document, c.expected_layer), c.expected);
}

// Trace of RangeAndNegation: on 0 3 5 6 9, rule a takes 3, 5 and 6 into 1, and rule b takes 0 and
// 9, which are not 1, into 2, giving 2 1 1 1 2. In TheFirstRuleInFileOrderWins both rules match
// every cell, and the earlier rule a decides, so every 1 becomes 2 and none becomes 3.
const FeatureCase kFeatureCases[] = {
    {"OneCodeBecomesAnother", {{"0 1 2", "1 0 1"}}, "rule a\n1\n-> 7\n", {"0 7 2", "7 0 7"}},
    {"HexCodes", {{"0 255 16"}}, "rule a\n0xff\n-> 0x10\n", {"0 16 16"}},
    {"RangeAndNegation", {{"0 3 5 6 9"}}, "rule a\n3..6\n-> 1\nrule b\n!1\n-> 2\n", {"2 1 1 1 2"}},
    {"SetNamesAndSetsOfSets",
     {{"0 1 2 3 4"}},
     "set A = 1 2\nset B = A 4\nrule a\nB\n-> 9\n",
     {"0 9 9 3 9"}},
    {"SetDefinedBelowItsUse", {{"0 1 2"}}, "rule a\nLATER\n-> 9\nset LATER = 2\n", {"0 1 9"}},
    {"NeighboursInARow",
     {{"0 1 0", "1 1 1", "0 1 0"}},
     "rule cross\n* 1 *\n1 1 1\n* 1 *\n-> 5\n",
     {"0 1 0", "1 5 1", "0 1 0"}},
    // Every cell reads the level as the pass found it, so the change to the second cell does not
    // stop the third.
    {"APassReadsTheLevelAsItBegan", {{"1 1 1"}}, "outside 0\nrule a\n1 1 *\n-> 2\n", {"1 2 2"}},
    {"ALaterPassSeesTheEarlierOnesWork",
     {{"1 1 1"}},
     "outside 0\npass layer 1\nrule a\n1 1 *\n-> 2\npass layer 1\nrule b\n2 2 *\n-> 3\n",
     {"1 2 3"}},
    {"TheFirstRuleInFileOrderWins", {{"1 1"}}, "rule a\n1\n-> 2\nrule b\n1\n-> 3\n", {"2 2"}},
    {"ACellThatNoRuleTakesKeepsItsCode", {{"4 5 6"}}, "rule a\n5\n-> 1\n", {"4 1 6"}},
    {"PastTheEdgeIsTheNearestCellWithoutOutside",
     {{"1 2"}},
     "rule a\n1 1 *\n-> 9\nrule b\n* 2 2\n-> 8\n",
     {"9 8"}},
    {"OutsideCode", {{"1 2"}}, "outside 7\nrule a\n7 1 *\n-> 9\n", {"9 2"}},
    {"OutsideSetFirstCodeOnOneSide",
     {{"1", "2"}},
     "set EDGE = 7 3\noutside EDGE\nrule a\n7\n*\n*\n-> 9\n",
     {"9", "2"}},
    {"FiveByFivePattern",
     {{"3 0 0 0 0", "0 0 0 0 0", "0 0 1 0 0", "0 0 0 0 0", "0 0 0 0 0"}},
     "rule far\n3 * * * *\n* * * * *\n* * 1 * *\n* * * * *\n* * * * *\n-> 6\n",
     {"3 0 0 0 0", "0 0 0 0 0", "0 0 6 0 0", "0 0 0 0 0", "0 0 0 0 0"}},
    {"AGridOfAnotherLayer",
     {{"1 1 1"}, {"0 5 0"}},
     "pass layer 1\nrule a\n1\nlayer 2\n5\n-> 2\n",
     {"1 2 1"}},
    {"APassWritesItsLayer",
     {{"1 0 1"}, {"0 0 0"}},
     "pass layer 2\nrule a\n0\nlayer 1\n1\n-> 4\n",
     {"4 0 4"},
     2},
    {"RulesBeforeAnyPassWriteLayerOne", {{"1"}, {"1"}}, "rule a\n1\n-> 2\n", {"2"}},
    {"APassOnALayerTheMatrixLacksIsLeftOut",
     {{"1"}},
     "pass layer 3\nrule a\n*\n-> 2\npass layer 1\nrule b\n1\n-> 3\n",
     {"3"}},
    {"ARuleThatReadsALayerTheMatrixLacksNeverFires",
     {{"1"}},
     "rule a\n1\nlayer 2\n*\n0\n*\n-> 2\n",
     {"1"}},
    {"ChanceZeroNeverAndHundredAlways",
     {{"1 1 1 1"}},
     "rule never\n1\n-> 2 chance 0%\nrule always\n1\n-> 3 chance 100%\n",
     {"3 3 3 3"}},
    {"OutputOnTheRowOfThePattern", {{"1 2"}}, "rule a\n1 -> 5\n", {"5 2"}},
    {"TabsCrLfCommentsAndAByteOrderMark",
     {{"1 2"}},
     "\xEF\xBB\xBF# rules\r\nrule\ta # first\r\n\t1\t\r\n->\t6\r\n",
     {"6 2"}},
    {"EdgesCountTheFourSides",
     {{"1 1 0", "0 1 0", "0 0 0"}},
     "outside 0\nedges 1 -> 100\n",
     {"102 112 0", "0 101 0", "0 0 0"}},
};

// The case name becomes the test's name, so every name in the table must be unique and made only
// of letters, digits or underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Rules, RulesFeature, testing::ValuesIn(kFeatureCases),
                         [](const testing::TestParamInfo<FeatureCase>& info) {
                           return std::string(info.param.name);
                         });

// The forms on a wall drawn as a picture: the 47 forms of blob and the 16 of edges, with the
// cells past the edge counted as the nearest cell, as wall, and as floor.
struct PictureCase {
  const char* name;
  // Text put in front of the rules as it stands; the empty text of Nearest adds no outside line.
  const char* outside;
  LayerRows blob;
  LayerRows edges;
};

class FormsOnAPicture : public testing::TestWithParam<PictureCase> {};

// PictureRows turns this into 1 for each '#' and 0 for every other character, giving a layer three
// rows high and four columns wide.
const LayerRows kWallPicture = {
    "##..",
    "###.",
    ".#..",
};

// Each loop round starts from a fresh document, so the blob run and the edges run never see each
// other's output.
TEST_P(FormsOnAPicture, FormEveryWallCellFromItsNeighbours) {
  const PictureCase& c = GetParam();
  for (const bool blob : {true, false}) {
    Document document;
    SetLevel(document, {PictureRows(kWallPicture, 1, 0)});
    // WALL also holds the output ranges 16..62 and 100..115; the lint case EdgesOutsideTheirSet
    // shows that an edges output lying outside its set is reported.
    const std::string rules = std::string(c.outside) + "set WALL = 1 16..62 100..115\n" +
                              (blob ? "blob WALL -> 16\n" : "edges WALL -> 100\n");
    ApplyRulesToLevel(document, CompileRules(rules));
    EXPECT_EQ(RowsOf(document, 1), blob ? c.blob : c.edges) << (blob ? "blob" : "edges");
  }
}

// Nearest and OutsideWall expect the same forms on this picture, and OutsideFloor differs only on
// the border: the top-left wall cell gets 26 instead of 62, while the two wall cells away from the
// edge keep 54 and 29 in all three cases.
const PictureCase kPictureCases[] = {
    {"Nearest",
     "",
     {"62 58 0 0", "52 54 29 0", "0 22 0 0"},
     {"115 113 0 0", "111 115 108 0", "0 105 0 0"}},
    {"OutsideWall",
     "outside 1\n",
     {"62 58 0 0", "52 54 29 0", "0 22 0 0"},
     {"115 113 0 0", "111 115 108 0", "0 105 0 0"}},
    {"OutsideFloor",
     "outside 0\n",
     {"26 42 0 0", "20 54 29 0", "0 17 0 0"},
     {"106 112 0 0", "103 115 108 0", "0 101 0 0"}},
};

INSTANTIATE_TEST_SUITE_P(Rules, FormsOnAPicture, testing::ValuesIn(kPictureCases),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                           return std::string(info.param.name);
                         });

// A room: the wall's corners, sides and inner corners each get their own form.
TEST(FormsOnAPicture, ARoomWithAnInnerCorner) {
  Document document;
  // A ring of floor runs all round the picture, so no wall cell touches the edge and the rules
  // need no outside line.
  SetLevel(document, {PictureRows({"......", ".###..", ".####.", ".#.##.", "......"}, 1, 0)});
  ApplyRulesToLevel(document, CompileRules("set WALL = 1 16..62\nblob WALL -> 16\n"));
  EXPECT_EQ(RowsOf(document, 1), (LayerRows{"0 0 0 0 0 0", "0 26 47 42 0 0", "0 25 52 56 42 0",
                                            "0 17 0 20 50 0", "0 0 0 0 0 0"}));
}

}  // namespace
}  // namespace kletko::test
