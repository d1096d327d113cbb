// Names that a level's source takes from elsewhere: `--define NAME=VALUE` and the definitions of
// another file, in the forms the languages of game sources write them.
#include <gtest/gtest.h>

#include "block_text_reader.h"
#include "source_names.h"
#include "source_template.h"

namespace kletko {
namespace {

// When refusal is null, the name must take value. Otherwise the refusal text must match exactly
// and the names must stay as they were.
struct DefineArgumentCase {
  const char* argument;
  int64_t value;        // when taken
  const char* refusal;  // else the reason
};

// Worked cases: " DOOR = (1 << 6) | 3 " gives 64 | 3 = 67 once the spaces are trimmed.
// "NEXT=WALL+1" gives 11 + 1 = 12. "0b101" gives 5. The cases run in order on one SourceNames, so
// NEXT is set twice and ends at 1. BIG=1000 is taken even though it is above 255.
TEST(AddDefineArgument, TakesAConstantExpressionAndRefusesWithItsReason) {
  const DefineArgumentCase cases[] = {
      {"EMPTY=0", 0, nullptr},
      {"WALL=0x0B", 11, nullptr},
      {" DOOR = (1 << 6) | 3 ", 67, nullptr},
      {"BIG=1000", 1000, nullptr},   // a part of expressions, not a code itself
      {"NEXT=WALL+1", 12, nullptr},  // names given before
      {"CHAR='A'", 65, nullptr},
      {"_x9=0b101", 5, nullptr},
      {"NEXT=1", 1, nullptr},  // given again: the last value counts
      {"EMPTY", 0, "NAME=VALUE expected"},
      {"=5", 0, "NAME must be a name of C: letters, digits and _, not a digit first"},
      {"9LIVES=5", 0, "NAME must be a name of C: letters, digits and _, not a digit first"},
      {"A-B=5", 0, "NAME must be a name of C: letters, digits and _, not a digit first"},
      {"W=", 0, "W has no value"},
      {"W=five", 0, "the value of W uses five, which has no value before it"},
      {"W=1.5", 0, "the value of W is no whole number or constant expression"},
      {"W=\"wall\"", 0, "the value of W is no whole number or constant expression"},
      {"W=1/0", 0, "the value of W is no whole number or constant expression"},
  };
  // WALL is set before the loop, so the cases that use it have a value to build on.
  SourceNames names;
  names.Set("WALL", 11);
  for (const DefineArgumentCase& c : cases) {
    // A copy taken before each case, so a refused argument can be shown to change nothing.
    const SourceNames before = names;
    const std::optional<QString> refusal = AddDefineArgument(QString::fromUtf8(c.argument), names);
    if (c.refusal == nullptr) {
      // The message dereferences refusal only when the expectation fails, and that happens only
      // when refusal holds a value.
      EXPECT_FALSE(refusal) << c.argument << ": " << refusal->toStdString();
      // The name is the part before the first '=', trimmed, so " DOOR " is looked up as "DOOR".
      const QByteArray name = QByteArray(c.argument).split('=')[0].trimmed();
      EXPECT_EQ(names.ValueOf(name.toStdString()), c.value) << c.argument;
    } else {
      EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf8(c.refusal)) << c.argument;
      EXPECT_EQ(names, before) << c.argument;
    }
  }
}

// values must be listed in name order, because they are compared with All() in the order it gives.
struct NamesOfTextCase {
  const char* what;
  const char* text;
  // "NAME=VALUE" pairs the text gives, in the order of their names; nothing else.
  std::vector<std::pair<const char*, int64_t>> values;
};

// Worked values: DOOR = WALL + 1 = 12. In the assembly notations, $d8 is 216 and ROCK = 216 + 1 =
// 217, 0Dh is 13, %0101 is 5, &H0E is 14 and @17 is octal 15. Function-like macros, empty defines,
// cycles such as LOOP_A and LOOP_B, strings, floats, comparisons and commented-out lines give
// nothing. An #undef removes a name, and the later of two definitions wins.
TEST(AddNamesOfText, TakesTheDefinitionsOfEveryLanguageAndPassesOverTheRest) {
  const NamesOfTextCase cases[] = {
      {"C defines with comments",
       "// tiles.h\n#define EMPTY_NUMBER 0\n#  define WALL 0x0B /* a wall */\n"
       "#define DOOR (WALL + 1) // next\n#define MACRO(x) (x)\n#define GUARD\n",
       {{"DOOR", 12}, {"EMPTY_NUMBER", 0}, {"WALL", 11}}},
      {"C and C++ constants",
       "static const uint8_t EMPTY = 0;\nconstexpr uint8_t WALL = 11;\n"
       "static constexpr int DOOR = 12;\nuint8_t const KEY = 13;\nint counter = 5;\n",
       {{"DOOR", 12}, {"EMPTY", 0}, {"KEY", 13}, {"WALL", 11}}},
      {"an enumeration with values",
       "enum Tile {\n    TILE_EMPTY = 0,\n    TILE_WALL = 0x0B,\n    TILE_DOOR = TILE_WALL + "
       "1\n};\n",
       {{"TILE_DOOR", 12}, {"TILE_EMPTY", 0}, {"TILE_WALL", 11}}},
      {"Java and C#",
       "public static final int WALL = 11;\nprivate static final byte DOOR = 12;\n"
       "public const byte KEY = 13;\nstatic readonly int LOCK = 14;\n",
       {{"DOOR", 12}, {"KEY", 13}, {"LOCK", 14}, {"WALL", 11}}},
      {"Rust, Go, Kotlin, JavaScript",
       "pub const WALL: u8 = 0x0B;\nstatic DOOR: u8 = 12;\nconst KEY byte = 13\nconst LOCK = 14\n"
       "const val GATE = 15\nexport const PIT = 16;\nconst ROCK: number = 17;\n",
       {{"DOOR", 12},
        {"GATE", 15},
        {"KEY", 13},
        {"LOCK", 14},
        {"PIT", 16},
        {"ROCK", 17},
        {"WALL", 11}}},
      {"Python and Lua",
       "WALL = 11  # a wall /* not a comment here\nDOOR: int = 12\nlocal KEY = 13 -- key\n"
       "PIT = 5 --3\nif WALL == 11:\n    pass\n",
       {{"DOOR", 12}, {"KEY", 13}, {"PIT", 5}, {"WALL", 11}}},
      {"assembly",
       "WALL equ 11 ; a wall\nDOOR EQU WALL+1\nKEY: equ 13\n.equ LOCK, 14\n  .set GATE, 15\n"
       "PIT = 16\n",
       {{"DOOR", 12}, {"GATE", 15}, {"KEY", 13}, {"LOCK", 14}, {"PIT", 16}, {"WALL", 11}}},
      {"assembly constants in every notation",
       "WALL = $d8 ; a wall\n.define DOOR 0Dh\nKEY .set %0101\nGATE .equ &H0E\n"
       ".const PIT = @17\nDEF ROCK EQU WALL + 1\nGEM: equ $0a\n",
       {{"DOOR", 13},
        {"GATE", 14},
        {"GEM", 10},
        {"KEY", 5},
        {"PIT", 15},
        {"ROCK", 217},
        {"WALL", 216}}},
      {"a byte order mark before the first line", "\xEF\xBB\xBF#define WALL 11\n", {{"WALL", 11}}},
      {"CR LF line ends",
       "#define WALL 11\r\nconst uint8_t DOOR = 12;\r\nKEY = 13\r\n",
       {{"DOOR", 12}, {"KEY", 13}, {"WALL", 11}}},
      {"block comments over lines",
       "/*\n#define WALL 1\nDOOR = 2\n*/\n#define KEY 13 /* one\n  GATE = 3\n */\nconst char* s = "
       "\"/*\";\n"
       "#define LOCK 14\n",
       {{"KEY", 13}, {"LOCK", 14}}},
      {"names used before their definition, as C expands them",
       "#define DOOR (WALL + 1)\n#define WALL BASE\n#define BASE 11\n#define LOOP_A LOOP_B\n"
       "#define LOOP_B LOOP_A\n",
       {{"BASE", 11}, {"DOOR", 12}, {"WALL", 11}}},
      {"a definition taken back",
       "#define WALL 11\n#undef WALL\n#define DOOR 12\n",
       {{"DOOR", 12}}},
      {"a later definition wins", "#define WALL 1\n#define WALL 11\n", {{"WALL", 11}}},
      {"what gives no value",
       "#define TITLE \"Caves\"\nconst float SPEED = 1.5;\nx == 5\nfor (int i = 0; i < 5; ++i)\n"
       "// #define HIDDEN 1\n# EMPTY = 3\n; WALL equ 4\n-- DOOR = 5\nreturn;\n",
       {}},
      {"a text that is no text", "\xFF\xFE#\0d\0e\0f\0", {}},
  };
  for (const NamesOfTextCase& c : cases) {
    SourceNames names;
    AddNamesOfText(std::string_view(c.text), names);
    // got keeps All()'s order. Since every case lists its names alphabetically, the comparison
    // also checks that order.
    std::vector<std::pair<QByteArray, int64_t>> got(names.All().begin(), names.All().end());
    std::vector<std::pair<QByteArray, int64_t>> expected;
    for (const auto& [name, value] : c.values)
      expected.emplace_back(name, value);
    EXPECT_EQ(got, expected) << c.what;
  }
}

// The count is 4: WALL, LATE, EARLY and OLD. LATE is defined before EARLY yet still reads 2, WALL
// builds on BASE to give 11, and OLD changes from 1 to 3. The line "nothing here" adds nothing,
// and an empty text takes 0 names.
TEST(AddNamesOfText, CountsTheNamesTakenAndBuildsOnNamesGivenBefore) {
  SourceNames names;
  names.Set("BASE", 10);
  names.Set("OLD", 1);
  EXPECT_EQ(AddNamesOfText("#define WALL (BASE + 1)\n#define LATE (EARLY)\n#define EARLY 2\n"
                           "#define OLD 3\nnothing here\n",
                           names),
            4);
  EXPECT_EQ(names.ValueOf("WALL"), 11);
  EXPECT_EQ(names.ValueOf("LATE"), 2);
  EXPECT_EQ(names.ValueOf("OLD"), 3);
  EXPECT_EQ(AddNamesOfText("", names), 0);
}

// A text whose table uses names given from elsewhere reads with their values, and writes back
// a changed cell as the name of its new code.
TEST(ReadSourceText, TakesGivenNamesAndWritesThemBack) {
  const QByteArray text =
      "const uint8_t level[2][3] = {\n  {WALL, EMPTY, WALL},\n  {EMPTY, 7, 8},\n};\n";
  // With no names given, the reading fails and lists the missing names in the order they first
  // appear: WALL, then EMPTY.
  const SourceTextReading refused = ReadSourceText(text, 1 << 20);
  EXPECT_EQ(refused.reading.problem, BlockTextProblem::NameNotDefined);
  EXPECT_EQ(refused.reading.missing_names, (QStringList{"WALL", "EMPTY"}));

  // A name that a #define of the text uses without a value is asked with those of the table.
  EXPECT_EQ(ReadSourceText("#define DOOR (LOCKED | 0x40)\n{WALL, DOOR, LOCKED, 1}", 1 << 20)
                .reading.missing_names,
            (QStringList{"WALL", "LOCKED"}));
  // DOOR has a definition, so only LOCKED is missing. The problem becomes NameWithoutValue rather
  // than NameNotDefined.
  const SourceTextReading without_value =
      ReadSourceText("#define DOOR (LOCKED | 0x40)\n{DOOR, 1}", 1 << 20);
  EXPECT_EQ(without_value.reading.problem, BlockTextProblem::NameWithoutValue);
  EXPECT_EQ(without_value.reading.missing_names, QStringList{"LOCKED"});

  SourceNames given;
  given.Set("WALL", 11);
  given.Set("EMPTY", 0);
  // With WALL = 11 and EMPTY = 0 given, the two rows read as 11, 0, 11 and 0, 7, 8.
  const SourceTextReading read = ReadSourceText(text, 1 << 20, ReadBlock::kNeeded, given);
  ASSERT_EQ(read.reading.problem, BlockTextProblem::None);
  EXPECT_EQ(read.reading.block.Codes(), (std::vector<uint8_t>{11, 0, 11, 0, 7, 8}));
  // Set takes x, y, layer and code. The 7 at x = 1 and the 8 at x = 2 of row 1 become 11 and 0.
  // They are written back as the names of those codes, and every other line of the text stays as
  // it was.
  CellBlock edited = read.reading.block;
  edited.Set(1, 1, 0, 11);  // the code WALL names
  edited.Set(2, 1, 0, 0);   // the code EMPTY names
  QByteArray expected = text;
  expected.replace("{EMPTY, 7, 8}", "{EMPTY, WALL, EMPTY}");
  EXPECT_EQ(read.source->WriteBlock(edited), expected);

  // A table of given names alone, without a digit, is a table; a text without a digit that
  // reads as none stays no table, as without names.
  const SourceTextReading names_alone =
      ReadSourceText("{{WALL, EMPTY}, {EMPTY, WALL}}", 1 << 20, ReadBlock::kNeeded, given);
  ASSERT_EQ(names_alone.reading.problem, BlockTextProblem::None);
  EXPECT_EQ(names_alone.reading.block.Codes(), (std::vector<uint8_t>{11, 0, 0, 11}));
  EXPECT_EQ(ReadBlockText(QStringView(u"WALL EMPTY"), given).problem, BlockTextProblem::None);
  // "{WALL, DOOR}" has a name that was not given and no digit, so it reads as no table (NoNumber),
  // not as a missing name. This holds in ReadSourceText and in ReadBlockText alike.
  for (const char* prose : {"Hello, world", "{WALL, DOOR}", ""}) {
    EXPECT_EQ(ReadSourceText(prose, 1 << 20, ReadBlock::kNeeded, given).reading.problem,
              BlockTextProblem::NoNumber)
        << prose;
    EXPECT_EQ(ReadBlockText(QByteArrayView(prose), given).problem, BlockTextProblem::NoNumber)
        << prose;
  }

  // A given value that is no code is refused with that value.
  SourceNames big = given;
  big.Set("WALL", 300);
  const SourceTextReading too_big = ReadSourceText(text, 1 << 20, ReadBlock::kNeeded, big);
  EXPECT_EQ(BlockTextMessage(too_big.reading),
            QStringLiteral("Из буфера обмена нельзя вставить таблицу чисел.\nСтрока 2: имя WALL "
                           "равно 300, это вне пределов от 0 до 255."));

  // A #define of the text itself wins over a value given from elsewhere.
  const SourceTextReading own =
      ReadSourceText("#define WALL 3\n" + text, 1 << 20, ReadBlock::kNeeded, given);
  ASSERT_EQ(own.reading.problem, BlockTextProblem::None);
  EXPECT_EQ(own.reading.block.At(0, 0, 0), 3);
}

}  // namespace
}  // namespace kletko
