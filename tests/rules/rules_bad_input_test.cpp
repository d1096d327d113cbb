// Rules files that are refused: each names its line and reason, whatever its size.
#include <gtest/gtest.h>

#include <QByteArray>

#include "rules_error_text.h"
#include "rules_lines.h"
#include "rules_reader.h"

namespace kletko {
namespace {

// One refused rules text. Its name becomes the test name, and line is the 1-based line that
// ReadRules must report.
struct BadCase {
  const char* name;
  const char* text;
  int line;
  RulesProblem problem;
  const char* reason;  // the Russian reason as the editor shows it
};

class BadRules : public testing::TestWithParam<BadCase> {};

// A refused read must carry an error and no rules. The reported line, the problem kind and the
// Russian reason text are all compared.
TEST_P(BadRules, AreRefusedWithTheirLineAndReason) {
  const BadCase& c = GetParam();
  const RulesRead read = ReadRules(QByteArray(c.text));
  ASSERT_TRUE(read.error.has_value());
  EXPECT_FALSE(read.rules.has_value());
  EXPECT_EQ(read.error->line, c.line);
  EXPECT_EQ(read.error->problem, c.problem);
  EXPECT_EQ(RulesReasonText(*read.error), QString::fromUtf8(c.reason));
}

// Errors about an unfinished rule are reported on the rule's own line, not where the next rule
// starts. An overlong number is reported as too large, not as "not a number". The blob case
// reaches 220 + 47 - 1 = 266, because a blob takes 47 codes.
const BadCase kBadCases[] = {
    {"UnknownWord", "seed 1\nwall 5\n", 2, RulesProblem::UnknownWord, "непонятное слово «wall»"},
    {"CodeAbove255", "rule a\n256\n-> 1\n", 2, RulesProblem::CodeTooLarge, "код 256 больше 255"},
    {"OutputAbove255", "rule a\n1\n-> 0x100\n", 3, RulesProblem::CodeTooLarge,
     "код 0x100 больше 255"},
    {"HugeNumber", "set A = 99999999999999999999999\n", 1, RulesProblem::CodeTooLarge,
     "код 99999999999999999999999 больше 255"},
    {"NotANumber", "rule a\n1x\n-> 1\n", 2, RulesProblem::BadNumber, "«1x» не число"},
    {"BackwardRange", "set A = 9..3\nrule a\nA\n-> 1\n", 1, RulesProblem::BadRange,
     "в диапазоне «9..3» начало больше конца"},
    {"UnknownSet", "rule a\nWATER\n-> 1\n", 2, RulesProblem::UnknownName, "нет множества «WATER»"},
    {"SetTwice", "set A = 1\nset A = 2\n", 2, RulesProblem::NameTwice,
     "множество «A» уже определено"},
    {"KeywordAsSetName", "set pass = 1\n", 1, RulesProblem::BadName, "«pass» не годится в имена"},
    {"SetsInACircle", "set A = 1 B\nset B = C\nset C = A\n", 1, RulesProblem::CircularSets,
     "множество «A» по кругу называет само себя"},
    {"SetNamingItself", "set A = A\n", 1, RulesProblem::CircularSets,
     "множество «A» по кругу называет само себя"},
    {"EmptySetOutside", "set E =\noutside E\n", 2, RulesProblem::EmptySet, "множество «E» пусто"},
    {"EvenPattern", "rule a\n1 1\n1 1\n-> 1\n", 2, RulesProblem::EvenPattern,
     "образец 2 x 2: ширина и высота должны быть нечётными"},
    {"OversizedPattern", "rule a\n* * * * * * * * * * *\n-> 1\n", 2, RulesProblem::LargePattern,
     "образец 11 x 1 больше 9 x 9"},
    {"RaggedRows", "rule a\n* * *\n* 1\n* * *\n-> 1\n", 3, RulesProblem::RowWidths,
     "в строке образца 2 клеток, а в первой 3"},
    {"RuleWithoutArrow", "rule a\n1\nrule b\n1\n-> 2\n", 1, RulesProblem::NoOutput,
     "правило «a» не закончено строкой «->»"},
    {"RuleAtTheEnd", "rule last\n1\n", 1, RulesProblem::NoOutput,
     "правило «last» не закончено строкой «->»"},
    {"RuleWithoutPattern", "rule a\n-> 1\n", 1, RulesProblem::NoPattern, "у правила нет образца"},
    {"ArrowWithoutCode", "rule a\n1\n->\n", 3, RulesProblem::MissingOutput, "после «->» нет кода"},
    {"ZeroWeight", "rule a\n1\n-> 2:0\n", 3, RulesProblem::BadWeight,
     "вес в «2:0»: нужно целое от 1 до 1000000"},
    {"ChanceAbove100", "rule a\n1\n-> 2 chance 101%\n", 3, RulesProblem::BadChance,
     "вероятность «101%»: нужно от 0% до 100%"},
    {"ChanceWithoutPercent", "rule a\n1\n-> 2 chance 5\n", 3, RulesProblem::BadChance,
     "вероятность «5»: нужно от 0% до 100%"},
    {"WordsAfterTheChance", "rule a\n1\n-> 2 chance 5% please\n", 3, RulesProblem::ExtraWords,
     "лишнее слово «please»"},
    {"LayerFour", "pass layer 4\n", 1, RulesProblem::BadLayer, "слой «4»: нужен слой от 1 до 3"},
    {"GridOfLayerZero", "rule a\n1\nlayer 0\n1\n-> 2\n", 3, RulesProblem::BadLayer,
     "слой «0»: нужен слой от 1 до 3"},
    {"BlobPastTheLastCode", "blob 1 -> 220\n", 1, RulesProblem::FormsPastLastCode,
     "формы от 220 дошли бы до кода 266, а коды кончаются на 255"},
    {"EdgesWithoutArrow", "edges 1 16\n", 1, RulesProblem::MissingWords,
     "за «edges» не хватает слов"},
    {"NegatedStar", "rule a\n!*\n-> 1\n", 2, RulesProblem::BadPatternCell,
     "клетка образца «!*»: нужен код, диапазон, множество, ! или *"},
    {"StrayArrow", "-> 5\n", 1, RulesProblem::StrayOutput, "«->» вне правила"},
    {"SeedWithoutNumber", "seed\n", 1, RulesProblem::MissingWords, "за «seed» не хватает слов"},
    {"NotUtf8", "rule a # \xC0\xAF\n1\n-> 2\n", 1, RulesProblem::NotUtf8,
     "строка не в кодировке UTF-8"},
};

// Each instance is named by its case's name field, so a failure reports which bad text it was.
INSTANTIATE_TEST_SUITE_P(Rules, BadRules, testing::ValuesIn(kBadCases),
                         [](const testing::TestParamInfo<BadCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(BadRules, AZeroByteIsNoText) {
  const RulesRead read = ReadRules(QByteArray("seed 1\nrule a\0b\n", 16));
  ASSERT_TRUE(read.error.has_value());
  EXPECT_EQ(read.error->line, 2);
  EXPECT_EQ(read.error->problem, RulesProblem::NotUtf8);
}

// Large files stop at a limit with the line where it was crossed.
TEST(BadRules, LargeInputsStopAtTheirLimit) {
  // Every line has the same length. The limit is therefore crossed in the line after the
  // kMaxRulesFileBytes / comment.size() lines that fit whole.
  const QByteArray comment = "# a comment line that says nothing at all, again and again\n";
  QByteArray ten_megabytes;
  while (ten_megabytes.size() < 10 * 1024 * 1024)
    ten_megabytes += comment;
  RulesRead read = ReadRules(ten_megabytes);
  ASSERT_TRUE(read.error.has_value());
  EXPECT_EQ(read.error->problem, RulesProblem::FileTooLarge);
  EXPECT_EQ(read.error->line, kMaxRulesFileBytes / comment.size() + 1);

  QByteArray many_rules;
  for (int i = 0; i < 100000; ++i)
    many_rules += "rule r\n1\n->2\n";
  // The text is cut to the byte limit so that the file-size check cannot fire first. Each rule
  // takes three lines, so the first rule past kMaxRules starts at line kMaxRules * 3 + 1.
  read = ReadRules(many_rules.left(kMaxRulesFileBytes));
  ASSERT_TRUE(read.error.has_value());
  EXPECT_EQ(read.error->problem, RulesProblem::TooManyRules);
  EXPECT_EQ(read.error->line, kMaxRules * 3 + 1);

  QByteArray many_ranges = "set MANY =";
  for (int i = 0; i < 10000; ++i)
    many_ranges += " 1..2";
  read = ReadRules(many_ranges);
  ASSERT_TRUE(read.error.has_value());
  EXPECT_EQ(read.error->problem, RulesProblem::SetTooLarge);
  EXPECT_EQ(read.error->line, 1);

  // A chain of sets that ends where it began, a thousand deep.
  QByteArray chain;
  // S0 names S1, S1 names S2, and so on up to S999, which names S0 again. The rule uses S500 from
  // the middle of the circle, yet the result must still be CircularSets.
  for (int i = 0; i < 999; ++i)
    chain += "set S" + QByteArray::number(i) + " = S" + QByteArray::number(i + 1) + "\n";
  chain += "set S999 = S0\nrule a\nS500\n-> 1\n";
  read = ReadRules(chain);
  ASSERT_TRUE(read.error.has_value());
  EXPECT_EQ(read.error->problem, RulesProblem::CircularSets);
}

// The size limit is on bytes, so a file just under it is read whole.
TEST(BadRules, AFileUnderTheLimitIsRead) {
  // Each filler line is 9 bytes, so the loop stops between 100 and 92 bytes under the limit. That
  // is under it, but close.
  QByteArray text = "rule a\n1\n-> 2\n";
  while (text.size() < kMaxRulesFileBytes - 100)
    text += "# filler\n";
  const RulesRead read = ReadRules(text);
  EXPECT_FALSE(read.error.has_value());
}

}  // namespace
}  // namespace kletko
