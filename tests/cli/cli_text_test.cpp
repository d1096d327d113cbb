// from-text, into-text and to-text: a level kept in program source becomes a matrix file, a
// matrix goes back into its source with only the numbers of changed cells changed, and a matrix
// becomes a new source text that reads back to the same cells.
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "cli_fixture.h"

namespace kletko::cli::testing {
namespace {

// Two layers of 3 x 2 in a C header, hexadecimal and names, CR LF line ends.
const QByteArray kHeader =
    "// level2.h\r\n"
    "#pragma once\r\n"
    "#include <stdint.h>\r\n"
    "\r\n"
    "#define o 0\r\n"
    "#define WALL 0x0B\r\n"
    "\r\n"
    "static const uint8_t ground[2][3] = {\r\n"
    "    /* 0 */ {0x01, 0x02, 0x03},\r\n"
    "    /* 1 */ {0x04, 0x05, 0x06},\r\n"
    "};\r\n"
    "\r\n"
    "static const uint8_t walls[2][3] = {\r\n"
    "    /* 0 */ {WALL, o, WALL},\r\n"
    "    /* 1 */ {o, o, 0x07},\r\n"
    "};\r\n";

const QByteArray kHeaderCells = QByteArray::fromHex(
    "010203040506"
    "0b000b000007");

ino_t InodeOf(const QString& path) {
  struct stat info {};
  return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

using CliTextTest = CliTest;

TEST_F(CliTextTest, FromTextReadsTheTablesAsPasteReadsThem) {
  Write("level2.h", kHeader);
  const CliRun run = Run({"from-text", "@level2.h", "@out.mtx"});
  ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty());
  EXPECT_EQ(Read("out.mtx"), MatrixFileBytes(3, 2, 2, kHeaderCells, Zeros(51200)));

  Write("s.tls", SymbolFileBytes(9, 9, 1, ShapePattern(4)));
  ASSERT_EQ(Run({"from-text", "@level2.h", "@with.mtx", "@s.tls"}).exit_code, 0);
  EXPECT_EQ(Read("with.mtx"), MatrixFileBytes(3, 2, 2, kHeaderCells, ShapePattern(4)));

  Write("tiles.csv",
        "\xEF\xBB\xBF"
        "1,2\r\n3,4\r\n");
  const CliRun to_output = Run({"from-text", "@tiles.csv", "-"});
  EXPECT_EQ(to_output.exit_code, 0);
  EXPECT_EQ(to_output.out, MatrixFileBytes(2, 2, 1, QByteArray::fromHex("01020304"), Zeros(51200)));
}

TEST_F(CliTextTest, FromTextRefusesATextNamingItsLineAndWritesNothing) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"int m[] = {\n  1, 2,\n  3,\n};\n",
       "line 3: 1 number(s), but the first row of the table (line 2) has 2"},
      {"1,,3\n4,5,6\n", "line 1: an empty field"},
      {"const level = [\n  [0, EMPTY],\n];\n",
       "line 2: \"EMPTY\" is not a number, and the text has no #define EMPTY"},
      {"#define AA (37 | ELEVATOR)\n{AA, 1}\n",
       "line 2: the name AA has no number: ELEVATOR is not defined in its #define on line 1"},
      {"level = [[1, 2], [3, 4]\n", "line 1: the bracket \"[\" is never closed"},
      {"a = [[1]]\nb = [[1, 2]]\n",
       "line 2: a table of 2 x 1, but the first table (line 1) is 1 x 1"},
      {"1, 2\n3, 256\n", "line 2: the number 256 is outside 0 to 255"},
      {"// no table here\n", "holds no table of numbers"},
  };
  Write("old.mtx", "old bytes");
  for (const Case& c : cases) {
    const QString source = Write("level.txt", c.text);
    for (const char* out : {"@new.mtx", "@old.mtx"}) {
      const CliRun run = Run({"from-text", "@level.txt", out});
      EXPECT_EQ(run.exit_code, 1) << c.text;
      EXPECT_EQ(QString::fromUtf8(run.err),
                QStringLiteral("kletkograf-cli: %1: %2\n").arg(source, QString::fromUtf8(c.reason)))
          << c.text;
    }
    EXPECT_FALSE(Exists("new.mtx")) << c.text;
    EXPECT_EQ(Read("old.mtx"), QByteArray("old bytes")) << c.text;
  }

  // A text above 64 MB is refused before it is read.
  QFile huge(Path("huge.c"));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  ASSERT_TRUE(huge.resize(qint64{64} * 1024 * 1024 + 1));
  huge.close();
  const CliRun run = Run({"from-text", "@huge.c", "@new.mtx"});
  EXPECT_EQ(QString::fromUtf8(run.err),
            QStringLiteral("kletkograf-cli: %1: is larger than 64 MB\n").arg(Path("huge.c")));
  EXPECT_EQ(Run({"from-text", "@missing.c", "@new.mtx"}).err,
            ("kletkograf-cli: " + Path("missing.c") + ": no such file\n").toUtf8());
}

TEST_F(CliTextTest, IntoTextChangesOnlyTheNumbersOfChangedCells) {
  const QString source = Write("level2.h", kHeader);
  QByteArray cells = kHeaderCells;
  cells[4] = 0x1F;   // ground, row 1, column 1
  cells[7] = 0x0B;   // walls, row 0, column 1: the value WALL names
  cells[11] = 0x00;  // walls, row 1, column 2: the value o names
  Write("m.mtx", MatrixFileBytes(3, 2, 2, cells, Zeros(51200)));
  const CliRun run = Run({"into-text", "@m.mtx", "@level2.h"});
  ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty() && run.out.isEmpty());
  QByteArray expected = kHeader;
  expected.replace("{0x04, 0x05, 0x06}", "{0x04, 0x1F, 0x06}");
  expected.replace("{WALL, o, WALL}", "{WALL, WALL, WALL}");
  expected.replace("{o, o, 0x07}", "{o, o, o}");
  EXPECT_EQ(Read("level2.h"), expected);

  // Written back into what it already holds, the file is not written at all.
  const ino_t inode = InodeOf(source);
  ASSERT_EQ(Run({"into-text", "@m.mtx", "@level2.h"}).exit_code, 0);
  EXPECT_EQ(InodeOf(source), inode);
  EXPECT_EQ(Read("level2.h"), expected);
}

// A level kept as rows of characters: a changed cell goes back as its character; a code that
// its string cannot write (no escapes in these strings) is refused naming its cell, and the
// file stays as it was.
TEST_F(CliTextTest, IntoTextWritesCharactersAndRefusesACodeItsStringCannotHold) {
  const QByteArray text = "LEVEL = [\n    '#..#',\n    '#..#',\n]\n";
  const QString source = Write("level.py", text);
  ASSERT_EQ(Run({"from-text", "@level.py", "@m.mtx"}).exit_code, 0);
  EXPECT_EQ(Read("m.mtx"), MatrixFileBytes(4, 2, 1, "#..##..#", Zeros(51200)));

  Write("at.mtx", MatrixFileBytes(4, 2, 1, "#..##.@#", Zeros(51200)));
  const CliRun written = Run({"into-text", "@at.mtx", "@level.py"});
  ASSERT_EQ(written.exit_code, 0) << written.err.toStdString();
  const QByteArray changed = "LEVEL = [\n    '#..#',\n    '#.@#',\n]\n";
  EXPECT_EQ(Read("level.py"), changed);

  Write("bell.mtx", MatrixFileBytes(4, 2, 1, QByteArray("#..##\x07@#", 8), Zeros(51200)));
  const CliRun refused = Run({"into-text", "@bell.mtx", "@level.py"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(QString::fromUtf8(refused.err),
            QStringLiteral("kletkograf-cli: %1: row 2, column 2: the code 7 has no character that "
                           "its string can hold (a code without a printable character is written "
                           "as an escape only where the strings already use escapes); the file is "
                           "left as it was\n")
                .arg(source));
  EXPECT_EQ(Read("level.py"), changed);

  // Strings of several lengths name the first one shorter than the longest.
  const QString ragged = Write("ragged.py", "level = [\n  '####',\n  '#..',\n  '#.....#',\n]\n");
  EXPECT_EQ(QString::fromUtf8(Run({"from-text", "@ragged.py", "@r.mtx"}).err),
            QStringLiteral("kletkograf-cli: %1: line 2: the string \"####\" is shorter than the "
                           "longest: 4 character(s), but the string on line 4 has 7\n")
                .arg(ragged));
}

TEST_F(CliTextTest, IntoTextRefusesAndLeavesTheSourceUntouched) {
  const QString source = Write("level2.h", kHeader);
  const QString wide = Write("wide.mtx", MatrixFileBytes(4, 2, 2, Zeros(16), Zeros(51200)));
  const QString one = Write("one.mtx", MatrixFileBytes(3, 2, 1, Zeros(6), Zeros(51200)));
  struct Case {
    QStringList args;
    int exit_code;
    QString err;
  };
  const Case cases[] = {
      {{"into-text", "@wide.mtx", "@level2.h"},
       1,
       QStringLiteral("kletkograf-cli: %1: holds a table of 3 x 2 in 2 layers, but the matrix %2 "
                      "is 4 x 2 in 2 layers\n")
           .arg(source, wide)},
      {{"into-text", "@one.mtx", "@level2.h"},
       1,
       QStringLiteral("kletkograf-cli: %1: holds a table of 3 x 2 in 2 layers, but the matrix %2 "
                      "is 3 x 2 in 1 layer\n")
           .arg(source, one)},
      {{"into-text", "@level2.h", "@level2.h"},
       1,
       QStringLiteral("kletkograf-cli: %1: is the same file as the input %1\n").arg(source)},
      {{"into-text", "@missing.mtx", "@level2.h"},
       1,
       QStringLiteral("kletkograf-cli: %1: no such file\n").arg(Path("missing.mtx"))},
  };
  for (const Case& c : cases) {
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.args.join(' ').toStdString();
    EXPECT_EQ(QString::fromUtf8(run.err), c.err);
    EXPECT_EQ(Read("level2.h"), kHeader);
  }
  // A text that cannot be read names its line, and stays as it was.
  const QString ragged = Write("ragged.c", "int m[] = {\n  {1, 2, 3},\n  {4, 5},\n};\n");
  const CliRun run = Run({"into-text", "@one.mtx", "@ragged.c"});
  EXPECT_EQ(QString::fromUtf8(run.err),
            QStringLiteral("kletkograf-cli: %1: line 3: 2 number(s), but the first row of the "
                           "table (line 2) has 3\n")
                .arg(ragged));
  EXPECT_EQ(Read("ragged.c"), QByteArray("int m[] = {\n  {1, 2, 3},\n  {4, 5},\n};\n"));

  const CliRun to_output = Run({"into-text", "@one.mtx", "-"});
  EXPECT_EQ(to_output.exit_code, 2);
  EXPECT_TRUE(to_output.err.startsWith(
      "kletkograf-cli: into-text writes into SOURCE itself, so SOURCE cannot be \"-\"\nUsage:"));
}

// A level whose names come from another header: --define and --defines give them, in their
// order, to from-text and into-text alike; into-text writes a changed cell as the name.
const QByteArray kLevelWithoutDefines =
    "#include \"tiles.h\"\n"
    "const uint8_t level[2][3] = {\n"
    "    {WALL, EMPTY, WALL},\n"
    "    {EMPTY, DOOR, 7},\n"
    "};\n";

TEST_F(CliTextTest, NamesGivenOnTheCommandLineReadAndWriteTheText) {
  Write("level.h", kLevelWithoutDefines);
  Write("tiles.h", "#pragma once\n#define DOOR (WALL + 1)  // after the wall\n");
  Write("more.rs", "pub const EMPTY: u8 = 0;\n");
  const QByteArray cells = QByteArray::fromHex("0b000b000c07");
  struct Case {
    QStringList names;
  };
  const Case cases[] = {
      {{"--define", "WALL=0x0B", "--define", "EMPTY=0", "--defines", "@tiles.h"}},
      {{"--define", "WALL=11", "--defines", "@tiles.h", "--defines", "@more.rs"}},
      // A later value of a name wins, as a later #define does.
      {{"--define", "WALL=3", "--defines", "@more.rs", "--define", "WALL = 5 + 6", "--defines",
        "@tiles.h"}},
  };
  for (const Case& c : cases) {
    const CliRun run = Run(QStringList{"from-text", "@level.h", "@out.mtx"} + c.names);
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    EXPECT_EQ(Read("out.mtx"), MatrixFileBytes(3, 2, 1, cells, Zeros(51200)));
  }
  // The options may stand before the operands too.
  ASSERT_EQ(Run({"from-text", "--define", "WALL=11", "--define", "EMPTY=0", "--define", "DOOR=12",
                 "@level.h", "-"})
                .out,
            MatrixFileBytes(3, 2, 1, cells, Zeros(51200)));

  QByteArray edited = cells;
  edited[4] = 0x0B;  // row 1, column 1: the code WALL names
  edited[5] = 0x00;  // row 1, column 2: the code EMPTY names
  edited[1] = 0x09;  // row 0, column 1: a code without a name
  Write("m.mtx", MatrixFileBytes(3, 2, 1, edited, Zeros(51200)));
  const CliRun run = Run({"into-text", "--defines", "@tiles.h", "@m.mtx", "@level.h", "--define",
                          "EMPTY=0", "--define", "WALL=11"});
  ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
  QByteArray expected = kLevelWithoutDefines;
  expected.replace("{WALL, EMPTY, WALL}", "{WALL, 9, WALL}");
  expected.replace("{EMPTY, DOOR, 7}", "{EMPTY, WALL, EMPTY}");
  EXPECT_EQ(Read("level.h"), expected);

  // Without them the text is refused, naming the first name without a value.
  Write("level.h", kLevelWithoutDefines);
  const CliRun without = Run({"into-text", "@m.mtx", "@level.h", "--define", "WALL=11"});
  EXPECT_EQ(without.exit_code, 1);
  EXPECT_EQ(QString::fromUtf8(without.err),
            QStringLiteral("kletkograf-cli: %1: line 3: \"EMPTY\" is not a number, and the text "
                           "has no #define EMPTY\n")
                .arg(Path("level.h")));
}

TEST_F(CliTextTest, BadNamesAreRefusedAndNothingIsWritten) {
  Write("level.h", kLevelWithoutDefines);
  Write("m.mtx", MatrixFileBytes(3, 2, 1, Zeros(6), Zeros(51200)));
  Write("prose.txt", "Walls are eleven.\nx == 5\n");
  QDir(dir_->path()).mkdir(QStringLiteral("folder.h"));
  struct Case {
    QStringList args;  // after the command's operands
    int exit_code;
    QString err;  // the first line
  };
  const Case cases[] = {
      {{"--define"}, 2, "kletkograf-cli: the option \"--define\" needs a value"},
      {{"--defines"}, 2, "kletkograf-cli: the option \"--defines\" needs a value"},
      {{"--define", "WALL"}, 2, "kletkograf-cli: bad --define \"WALL\": NAME=VALUE expected"},
      {{"--define", "1WALL=3"},
       2,
       "kletkograf-cli: bad --define \"1WALL=3\": NAME must be a name of C: letters, digits and "
       "_, not a digit first"},
      {{"--define", "WALL="}, 2, "kletkograf-cli: bad --define \"WALL=\": WALL has no value"},
      {{"--define", "WALL=FLOOR+1"},
       2,
       "kletkograf-cli: bad --define \"WALL=FLOOR+1\": the value of WALL uses FLOOR, which has "
       "no value before it"},
      {{"--define", "WALL=1.5"},
       2,
       "kletkograf-cli: bad --define \"WALL=1.5\": the value of WALL is no whole number or "
       "constant expression"},
      {{"--defines", "@missing.h"},
       1,
       QStringLiteral("kletkograf-cli: %1: no such file").arg(Path("missing.h"))},
      {{"--defines", "@folder.h"},
       1,
       QStringLiteral("kletkograf-cli: %1: is not a regular file").arg(Path("folder.h"))},
      {{"--defines", "@prose.txt"},
       1,
       QStringLiteral("kletkograf-cli: %1: gives no names: no #define NAME VALUE, const NAME = "
                      "VALUE, NAME = VALUE or NAME equ VALUE line with a value")
           .arg(Path("prose.txt"))},
  };
  for (const Case& c : cases) {
    for (const QStringList& command : {QStringList{"from-text", "@level.h", "@out.mtx"},
                                       QStringList{"into-text", "@m.mtx", "@level.h"}}) {
      const CliRun run = Run(command + c.args);
      const QString what = (command + c.args).join(' ');
      EXPECT_EQ(run.exit_code, c.exit_code) << what.toStdString();
      EXPECT_EQ(QString::fromUtf8(run.err).section(QLatin1Char('\n'), 0, 0), c.err)
          << what.toStdString();
      EXPECT_EQ(run.err.contains("\nUsage:\n"), c.exit_code == 2) << what.toStdString();
      EXPECT_FALSE(Exists("out.mtx"));
      EXPECT_EQ(Read("level.h"), kLevelWithoutDefines);
    }
  }
  // Commands of matrix files take no names.
  const CliRun png = Run({"png", "@m.mtx", "@m.png", "--define", "WALL=1"});
  EXPECT_EQ(png.exit_code, 2);
  EXPECT_TRUE(png.err.startsWith("kletkograf-cli: \"png\" does not take the option \"--define\""));
}

// Each language by the name's extension, read back by from-text to the same matrix.
TEST_F(CliTextTest, ToTextWritesASourceThatReadsBackToTheSameCells) {
  Write("level2.h", kHeader);
  ASSERT_EQ(Run({"from-text", "@level2.h", "@level.mtx"}).exit_code, 0);
  const struct {
    const char* name;
    const char* head;
  } cases[] = {
      {"room.h", "const unsigned char room[2][2][3] = {\n    {\n        {1, 2, 3},\n"},
      {"room.c", "const unsigned char room[2][2][3] = {"},
      {"room.js", "const room = [\n    [\n        [1, 2, 3],\n"},
      {"room.py", "room = [\n"},
      {"room.rs", "pub const ROOM: [[[u8; 3]; 2]; 2] = [\n"},
      {"room.lua", "local room = {\n"},
      {"room.csv", "1,2,3\n4,5,6\n\n11,0,11\n0,0,7\n"},
      {"2nd level.txt", "const unsigned char level_2nd_level[2][2][3] = {"},
  };
  for (const auto& c : cases) {
    const QString out = QStringLiteral("@") + QString::fromUtf8(c.name);
    const CliRun run = Run({"to-text", "@level.mtx", out});
    ASSERT_EQ(run.exit_code, 0) << c.name << run.err.toStdString();
    EXPECT_TRUE(Read(QString::fromUtf8(c.name)).startsWith(c.head)) << c.name;
    ASSERT_EQ(Run({"from-text", out, "@back.mtx"}).exit_code, 0) << c.name;
    EXPECT_EQ(Read("back.mtx"), Read("level.mtx")) << c.name;
  }
  const CliRun to_output = Run({"to-text", "@level.mtx", "-"});
  EXPECT_EQ(to_output.exit_code, 0);
  EXPECT_TRUE(to_output.out.startsWith("const unsigned char level[2][2][3] = {"));
  EXPECT_EQ(Run({"to-text", "@missing.mtx", "@x.h"}).exit_code, 1);
  EXPECT_FALSE(Exists("x.h"));
}

// A flat table (a Game Boy screen written 10 to a line) takes its width from --width; a count
// that does not fold is refused with the count, and into-text still writes the text's own lines.
TEST_F(CliTextTest, FromTextFoldsAFlatTableIntoTheGivenWidth) {
  const QByteArray flat =
      "screen:\n    db $01, $02, $03, $04, $05, $06, $07, $08, $09, $0A\n"
      "    db $0B, $0C, $0D, $0E, $0F, $10, $11, $12, $13, $14\n";
  const QString source = Write("screen.asm", flat);
  const CliRun folded = Run({"from-text", "@screen.asm", "@out.mtx", "--width", "20"});
  ASSERT_EQ(folded.exit_code, 0) << folded.err.toStdString();
  QByteArray cells;
  for (char code = 1; code <= 20; ++code)
    cells += code;
  EXPECT_EQ(Read("out.mtx"), MatrixFileBytes(20, 1, 1, cells, Zeros(51200)));

  cells[13] = '\x2a';
  Write("changed.raw", cells);
  ASSERT_EQ(Run({"import", "20", "1", "1", "@changed.raw", "@changed.mtx"}).exit_code, 0);
  // The matrix is 20 x 1, the text's table 10 x 2: into-text keeps the text's lines.
  const CliRun back = Run({"into-text", "@changed.mtx", "@screen.asm"});
  ASSERT_EQ(back.exit_code, 0) << back.err.toStdString();
  QByteArray expected = flat;
  expected.replace("$0E", "$2A");
  EXPECT_EQ(Read("screen.asm"), expected);
  Write("screen.asm", flat);

  const CliRun ragged = Run({"from-text", "@screen.asm", "@bad.mtx", "--width", "3"});
  EXPECT_EQ(ragged.exit_code, 1);
  EXPECT_EQ(QString::fromUtf8(ragged.err),
            QStringLiteral("kletkograf-cli: %1: the table has 20 numbers in a layer, which is no "
                           "multiple of the width 3\n")
                .arg(source));
  EXPECT_FALSE(Exists("bad.mtx"));
  EXPECT_EQ(Run({"from-text", "@screen.asm", "@bad.mtx", "--width", "0"}).exit_code, 2);
  EXPECT_EQ(Run({"into-text", "@out.mtx", "@screen.asm", "--width", "20"}).exit_code, 2);
}

}  // namespace
}  // namespace kletko::cli::testing
