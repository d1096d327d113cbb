// rules apply, check and lint: a small level formed by a rules file beside it or named, written
// in place or elsewhere, and what each refuses.
#include "cli_fixture.h"

namespace kletko::cli::testing {
namespace {

// The block size of the shape part, in bytes; these tests build their levels with ShapePattern(3)
// instead.
constexpr int kShapeBlock = 51200;

// A wall of three cells on a 3 x 3 level, and the edge forms its rules give it.
const QByteArray kWall("\x01\x01\x00\x00\x01\x00\x00\x00\x00", 9);
const QByteArray kFormed("\x66\x70\x00\x00\x65\x00\x00\x00\x00", 9);  // 102 112 0, 0 101 0
// SetUp writes these rules as level.rules beside level.mtx, and apply, check and lint use that
// file whenever no --rules is given.
const QByteArray kRules = "outside 0\nset WALL = 1 100..115\nedges WALL -> 100\n";

class RulesCommandTest : public CliTest {
 protected:
  // Every test starts from the unformed wall level with its rules beside it. A test that needs
  // other content overwrites these files after SetUp has run.
  void SetUp() override {
    // This must be set before Level is called, since every expected file embeds these shape bytes.
    shapes_ = ShapePattern(3);
    Write("level.mtx", Level(kWall));
    Write("level.rules", kRules);
  }
  // Expectations compare whole matrix files, so they also show that apply passes the shape part
  // through unchanged.
  QByteArray Level(const QByteArray& cells) const {
    return MatrixFileBytes(3, 3, 1, cells, shapes_);
  }

  QByteArray shapes_;
};

// There are three ways to write the result: -o to a file leaves the input as it was, "-o -" writes
// the formed level to stdout, and no -o rewrites the input in place and prints nothing.
TEST_F(RulesCommandTest, ApplyFormsTheLevelInPlaceOrIntoOut) {
  CliRun run = Run({"rules", "apply", "@level.mtx", "-o", "@out.mtx"});
  EXPECT_EQ(run.exit_code, 0) << run.err.toStdString();
  EXPECT_EQ(Read("out.mtx"), Level(kFormed));
  EXPECT_EQ(Read("level.mtx"), Level(kWall));

  run = Run({"rules", "apply", "@level.mtx", "-o", "-"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, Level(kFormed));

  run = Run({"rules", "apply", "@level.mtx"});
  EXPECT_EQ(run.exit_code, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, QByteArray());
  EXPECT_EQ(Read("level.mtx"), Level(kFormed));
}

// The named file's single rule sets all nine cells to 9, which the rules in level.rules would not
// do. The result therefore shows that --rules replaces the file beside the level.
TEST_F(RulesCommandTest, ApplyTakesTheRulesFileNamed) {
  Write("other.txt", "rule all\n*\n-> 9\n");
  const CliRun run = Run({"rules", "apply", "--rules", "@other.txt", "@level.mtx"});
  EXPECT_EQ(run.exit_code, 0) << run.err.toStdString();
  EXPECT_EQ(Read("level.mtx"), Level(QByteArray(9, '\x09')));
}

// Check never writes. It exits 1 and lists each cell that would change by column, row and layer,
// counted from 1, with old and new codes. An already formed level exits 0 with no output at all.
TEST_F(RulesCommandTest, CheckListsTheCellsOfAStaleLevelAndPassesAFormedOne) {
  CliRun run = Run({"rules", "check", "@level.mtx"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, (Path("level.mtx") + ": 3 cell(s) would change; the first:\n"
                                          "  column 1, row 1, layer 1: 1 -> 102\n"
                                          "  column 2, row 1, layer 1: 1 -> 112\n"
                                          "  column 2, row 2, layer 1: 1 -> 101\n")
                         .toUtf8());
  EXPECT_EQ(Read("level.mtx"), Level(kWall));

  Write("level.mtx", Level(kFormed));
  run = Run({"rules", "check", "@level.mtx"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, QByteArray());
  EXPECT_EQ(run.err, QByteArray());
}

// big.rules sits beside big.mtx under its name. Every one of the 16 zero cells would change to 9,
// but only the first 10 are listed, followed by a line "  ...".
TEST_F(RulesCommandTest, CheckShowsTenCellsAtMost) {
  Write("level.rules", "rule all\n*\n-> 9\n");
  Write("big.mtx", MatrixFileBytes(4, 4, 1, QByteArray(16, '\0'), shapes_));
  Write("big.rules", "rule all\n*\n-> 9\n");
  const CliRun run = Run({"rules", "check", "@big.mtx"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(run.out.startsWith((Path("big.mtx") + ": 16 cell(s) would change").toUtf8()));
  // Each listed cell starts a line with "  column", so this counts the lines shown.
  EXPECT_EQ(run.out.count("\n  column"), 10);
  EXPECT_TRUE(run.out.endsWith("  ...\n"));
}

TEST_F(RulesCommandTest, LintReportsFindingsWithTheirLines) {
  Write("lint.rules",
        "rule wide\n1..5\n-> 1\nrule narrow\n2\n-> 2\nrule never\n7\n-> 7 chance 0%\n");
  CliRun run = Run({"rules", "lint", "@lint.rules"});
  EXPECT_EQ(run.exit_code, 1);
  const QString file = Path("lint.rules");
  EXPECT_EQ(run.out, (file +
                      ":4: the rule is shadowed by the rule on line 1, which takes every "
                      "cell it would\n" +
                      file + ":7: the rule can never fire\n")
                         .toUtf8());
  run = Run({"rules", "lint", "@level.rules"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, QByteArray());
}

TEST_F(RulesCommandTest, ABadOrMissingRulesFileFailsAndChangesNothing) {
  Write("level.rules", "set WALL = 1\nwall 5\n");
  CliRun run = Run({"rules", "apply", "@level.mtx"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(
      run.err,
      ("kletkograf-cli: " + Path("level.rules") + ": line 2: unknown word \"wall\"\n").toUtf8());
  EXPECT_EQ(Read("level.mtx"), Level(kWall));

  // A rules file named with --rules that does not exist fails before anything is checked.
  run = Run({"rules", "check", "@level.mtx", "--rules", "@absent.rules"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, ("kletkograf-cli: " + Path("absent.rules") + ": no such file\n").toUtf8());

  run = Run({"rules", "lint", "@absent.rules"});
  EXPECT_EQ(run.exit_code, 1);
}

// Each case must exit 2 with the tool's prefix, including a second --rules, -o without a value,
// and -o given to check.
TEST_F(RulesCommandTest, BadUsageExitsWithTwo) {
  const QStringList cases[] = {
      {"rules"},
      {"rules", "frob", "@level.mtx"},
      {"rules", "apply"},
      {"rules", "apply", "@level.mtx", "@other.mtx"},
      {"rules", "apply", "@level.mtx", "-o"},
      {"rules", "apply", "@level.mtx", "--rules", "a", "--rules", "b"},
      {"rules", "check", "@level.mtx", "-o", "@out.mtx"},
      {"rules", "lint"},
  };
  for (const QStringList& args : cases) {
    const CliRun run = Run(args);
    EXPECT_EQ(run.exit_code, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(run.err.startsWith("kletkograf-cli: ")) << args.join(' ').toStdString();
  }
  // None of the refused runs touched the level.
  EXPECT_EQ(Read("level.mtx"), Level(kWall));
}

}  // namespace
}  // namespace kletko::cli::testing
