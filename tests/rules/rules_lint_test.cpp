// What lint finds: rules that never fire, rules an earlier one shadows, outputs outside their
// sets.
#include <gtest/gtest.h>

#include "blob_forms.h"
#include "rules_fixture.h"
#include "rules_lint.h"

namespace kletko::test {
namespace {

// lines and kinds run in parallel: the n-th entries hold the line and kind of the n-th finding, in
// the order LintRules gives them.
struct LintCase {
  const char* name;
  std::string rules;
  std::vector<int> lines;
  std::vector<LintKind> kinds;
};

class Lint : public testing::TestWithParam<LintCase> {};

// Both lists are compared whole and in order, so an extra, a missing or a reordered finding each
// fails the case.
TEST_P(Lint, FindsWhatItShould) {
  const LintCase& c = GetParam();
  const std::vector<LintFinding> findings = LintRules(CompileRules(c.rules));
  std::vector<int> lines;
  std::vector<LintKind> kinds;
  for (const LintFinding& finding : findings) {
    lines.push_back(finding.line);
    kinds.push_back(finding.kind);
  }
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(kinds, c.kinds);
}

using K = LintKind;
const LintCase kLintCases[] = {
    {"Clean", "set W = 1 16..62\nset F = 0 2\nblob W -> 16\nrule a\nF\n-> 0:1 2:1\n", {}, {}},
    {"ChanceZero", "rule a\n1\n-> 1 chance 0%\n", {1}, {K::NeverFires}},
    {"EmptySetInThePattern", "set E =\nrule a\nE 1 *\n-> 1\n", {2}, {K::NeverFires}},
    {"ContradictingGrids", "rule a\n1\nlayer 1\n2\n-> 1\n", {1}, {K::NeverFires}},
    {"ShadowedByAWiderRule", "rule a\n1..5\n-> 1\nrule b\n* 2 *\n-> 2\n", {4}, {K::Shadowed}},
    {"NotShadowedWhenTheFirstHasAChance",
     "rule a\n1..5\n-> 1 chance 50%\nrule b\n2\n-> 2\n",
     {},
     {}},
    {"NotShadowedWhenTheFirstAsksMore", "rule a\n1 1 *\n-> 1\nrule b\n1\n-> 1\n", {}, {}},
    {"ShadowedByBlob", "set W = 1 16..62\nblob W -> 16\nrule a\n20\n-> 20\n", {3}, {K::Shadowed}},
    {"EdgesOutsideTheirSet", "edges 1 -> 100\n", {1}, {K::OutputOutsideSet}},
};

INSTANTIATE_TEST_SUITE_P(Rules, Lint, testing::ValuesIn(kLintCases),
                         [](const testing::TestParamInfo<LintCase>& info) {
                           return std::string(info.param.name);
                         });

// Strictly ascending also rules out duplicates among the kBlobFormCount masks, which run from 0 to
// 255.
TEST(BlobForms, AreTheFortySevenReducedMasksInAscendingOrder) {
  const auto& masks = BlobFormMasks();
  EXPECT_EQ(masks.front(), 0);
  EXPECT_EQ(masks.back(), 255);
  for (int n = 1; n < kBlobFormCount; ++n)
    EXPECT_LT(masks[n - 1], masks[n]);
  // A corner without both of its sides counts for nothing.
  EXPECT_EQ(BlobFormOfMask()[kBlobNorthEast], 0);
  // With both sides present the corner is kept, and the mask maps to form 4.
  EXPECT_EQ(BlobFormOfMask()[kBlobNorth | kBlobEast | kBlobNorthEast], 4);
  EXPECT_EQ(BlobFormOfMask()[0xFF & ~kBlobSouthEast], 44);
}

}  // namespace
}  // namespace kletko::test
