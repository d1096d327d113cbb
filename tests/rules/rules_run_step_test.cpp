// The undo step of a whole-level run: undo gives back every cell, redo the same bytes again,
// and the step holds little more than a byte a changed cell.
#include <gtest/gtest.h>

#include "history_step.h"
#include "rules_fixture.h"
#include "rules_run_step.h"

namespace kletko::test {
namespace {

// The layer 2 pass reads layer 1 after the earlier passes, which is why W also holds 100..115: the
// edges forms 102, 112 and 101 still count as W, so the three layer 2 cells at those places become
// 9.
TEST(RulesRunStep, UndoesAndRedoesEveryLayerItChanged) {
  Document document;
  SetLevel(document, {{"1 1 0 4", "0 1 0 4", "0 0 0 4"}, {"0 0 0 0", "0 0 0 0", "0 0 0 0"}});
  const auto rules = std::make_shared<const RuleSet>(
      CompileRules("outside 0\nset W = 1 100..115\nedges W -> 100\npass layer 1\nrule v\n4\n-> 5\n"
                   "pass layer 2\nrule t\n0\nlayer 1\nW\n-> 9\n"));
  const LayerRows first = RowsOf(document, 1), second = RowsOf(document, 2);
  RulesRunRecord run = RunRulesOverLevel(document, rules);
  ASSERT_NE(run.step, nullptr);
  // Three wall cells formed by edges, three 4s turned into 5, and three 9s on layer 2.
  EXPECT_EQ(run.changed_cells, 3 + 3 + 3);
  const LayerRows formed_first = RowsOf(document, 1), formed_second = RowsOf(document, 2);
  EXPECT_EQ(formed_first, (LayerRows{"102 112 0 5", "0 101 0 5", "0 0 0 5"}));
  EXPECT_EQ(formed_second, (LayerRows{"9 9 0 0", "0 9 0 0", "0 0 0 0"}));

  // One step undoes both layers together.
  run.step->Undo(document);
  EXPECT_EQ(RowsOf(document, 1), first);
  EXPECT_EQ(RowsOf(document, 2), second);
  run.step->Redo(document);
  EXPECT_EQ(RowsOf(document, 1), formed_first);
  EXPECT_EQ(RowsOf(document, 2), formed_second);
}

// No cell holds 1, so the run returns a null step; a caller must check for it before calling Undo.
TEST(RulesRunStep, NoStepWhenNothingChanges) {
  Document document;
  SetLevel(document, {{"0 0"}});
  const RulesRunRecord run = RunRulesOverLevel(
      document, std::make_shared<const RuleSet>(CompileRules("rule a\n1\n-> 2\n")));
  EXPECT_EQ(run.step, nullptr);
  EXPECT_EQ(run.changed_cells, 0);
}

// Over 1000 × 1000 = 10^6 cells, a 30% chance gives about 300,000 changes, allowed within 10,000,
// and the step may hold fewer than 1.5 bytes for each of them.
TEST(RulesRunStep, HoldsAboutOneByteAChangedCell) {
  Document document;
  document.Geometry().SetWidth(1000);
  document.Geometry().SetHeight(1000);
  const RulesRunRecord run = RunRulesOverLevel(
      document,
      std::make_shared<const RuleSet>(CompileRules("rule a\n0\n-> 7:1 8:1 chance 30%\n")));
  ASSERT_NE(run.step, nullptr);
  EXPECT_NEAR(run.changed_cells / 1e6, 0.3, 0.01);
  EXPECT_LT(run.step->Bytes() / double(run.changed_cells), 1.5);
}

}  // namespace
}  // namespace kletko::test
