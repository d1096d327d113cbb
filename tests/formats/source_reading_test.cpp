// Reading levels as they stand in program source: whole files of each language, the
// declarations around a table, comments, #define names, several tables as layers, and the
// refusals that name the first bad line.
#include <gtest/gtest.h>

#include "block_text_reader.h"
#include "source_fixtures.h"

namespace kletko::testing {
namespace {

// Every refusal message starts with this heading line, and the tests compare whole messages by
// adding each case's detail after it. A change to the heading text must therefore be made here as
// well.
const QString kRefused = QStringLiteral("Из буфера обмена нельзя вставить таблицу чисел.\n");

// Each fixture must read with no problem and give exactly its recorded width, height, layer count
// and codes. The same bytes, decoded by Qt, must then give an equal block, so the byte path and
// the string path of ReadBlockText have to agree.
TEST(ReadSourceText, ReadsEveryFixtureAsItStandsInItsFile) {
  for (const SourceFixture& f : SourceFixtures()) {
    // Copying into a QByteArray gives the views below a buffer that lives through the whole loop
    // body.
    const QByteArray text(f.text);
    const BlockTextReading reading = ReadBlockText(QByteArrayView(text));
    // ASSERT stops at the first refused fixture, so the size checks never run on the block of a
    // failed reading. The streamed text prints the reader's own explanation.
    ASSERT_EQ(reading.problem, BlockTextProblem::None)
        << f.name << ": " << BlockTextMessage(reading).toStdString();
    EXPECT_EQ(reading.block.Width(), f.width) << f.name;
    EXPECT_EQ(reading.block.Height(), f.height) << f.name;
    EXPECT_EQ(reading.block.LayerCount(), f.layers) << f.name;
    // Codes() is compared as one list, which runs row by row and one layer after another. A 2 x 2
    // table in two layers, for example, gives eight codes.
    EXPECT_EQ(reading.block.Codes(), f.codes) << f.name;
    // Decoded by Qt first, the same text reads the same.
    EXPECT_EQ(ReadBlockText(QStringView(QString::fromUtf8(text))).block, reading.block) << f.name;
  }
}

// One source text and the size it must read as; every case also puts the code 4 at column 1, row 1
// of layer 0.
struct ShapeCase {
  const char* text;
  int width, height, layers;
};

// The declaration's own brackets and the code around are never taken for the table.
TEST(ReadSourceText, TakesTheTableNotTheBracketsOfItsDeclaration) {
  // Brackets of the declaration such as [16][20], [], [,], generic arguments or a return statement
  // must not count as rows. Each text still reads as 2 x 2. The last two cases hold two and three
  // separate tables, which become layers.
  const ShapeCase cases[] = {
      {"const uint8_t level[16][20] = {{1, 2}, {3, 4}};", 2, 2, 1},
      {"static const u8 map[] PROGMEM = {\n1, 2,\n3, 4,\n};", 2, 2, 1},
      {"std::array<std::array<uint8_t, 2>, 2> m = {{{1, 2}, {3, 4}}};", 2, 2, 1},
      {"byte[,] m = {{1, 2}, {3, 4}};", 2, 2, 1},
      {"int[][] m = new int[][] {{1, 2}, {3, 4}};", 2, 2, 1},
      {"var m = [][]uint8{{1, 2}, {3, 4}}", 2, 2, 1},
      {"var m = [2][2]uint8{{1, 2}, {3, 4}}", 2, 2, 1},
      {"const M: [[u8; 2]; 2] = [[1, 2], [3, 4]];", 2, 2, 1},
      {"let m: number[][] = [[1, 2], [3, 4]]", 2, 2, 1},
      {"level = [\n  [1, 2],\n  [3, 4],\n]", 2, 2, 1},
      {"level = ((1, 2), (3, 4))", 2, 2, 1},
      {"level = {\n  {1, 2},\n  {3, 4},\n}", 2, 2, 1},
      {"def level():\n    return [[1, 2], [3, 4]]\n", 2, 2, 1},
      {"const o = { width: 2, cells: [[1, 2], [3, 4]] };", 2, 2, 1},
      {"a = [[1, 2], [3, 4]]\nb = [[5, 6], [7, 8]]\n", 2, 2, 2},
      {"{{1, 2}, {3, 4}}\n{{5, 6}, {7, 8}}\n{{9, 10}, {11, 12}}\n", 2, 2, 3},
  };
  for (const ShapeCase& c : cases) {
    // The view runs up to the terminating null of the literal.
    const BlockTextReading reading = ReadBlockText(QByteArrayView(c.text));
    ASSERT_EQ(reading.problem, BlockTextProblem::None)
        << c.text << ": " << BlockTextMessage(reading).toStdString();
    EXPECT_EQ(reading.block.Width(), c.width) << c.text;
    EXPECT_EQ(reading.block.Height(), c.height) << c.text;
    EXPECT_EQ(reading.block.LayerCount(), c.layers) << c.text;
    // The checked cell is the last cell of the first layer and holds 4 in every case, which
    // catches a table read from a shifted or wrong bracket.
    EXPECT_EQ(reading.block.At(1, 1, 0), 4) << c.text;
  }
}

// Defines go before a one-row table "1, W". On success value is the number W must become; -1 means
// the reading is refused and detail must follow the heading exactly.
struct DefineCase {
  const char* defines;
  int value;  // -1: the message below
  const char* detail = "";
};

// `#define`d names: constant expressions of numbers, names defined before, parentheses and
// C's operators; what gives no value is refused by name.
TEST(ReadSourceText, GivesNamesTheValuesOfTheirDefines) {
  // Worked values: 37 | 0x40 is 37 + 64 = 101, since 37 has no 64 bit. ((3 + 4) * 2 - 1) % 8 is 13
  // % 8 = 5, 128 >> 2 is 32, ~0xF0 & 0xFF is 15, and 'A' is 65. A second #define wins, giving 2.
  // Refused cases are an undefined name, division by zero, a string, a float, a function-like
  // macro, a name after #undef, and results of 256 or -1.
  const DefineCase cases[] = {
      {"#define W 7", 7},
      {"#define ELEVATOR 0x40\n#define W (37 | ELEVATOR)", 101},
      {"#define W ((3 + 4) * 2 - 1) % 8", 5},
      {"#define W (1 << 7) >> 2", 32},
      {"#define W ~0xF0 & 0xFF", 15},
      {"#define W 0xF0 ^ 0x0F", 255},
      {"#define W -(-5)", 5},
      {"#define W ((uint8_t)12)", 12},
      {"#define W 10u /* ten */ + 1 // eleven", 11},
      {"#define W \\\n  (2 * 3)", 6},
      {"#define W 'A'", 65},
      {"#define W 0b1010 | 0x1", 11},
      {"#define W 1\n#define W 2", 2},
      {"#if 1\n#define W 3\n#else\n#define W 4\n#endif", 3},
      {"#define W (37 | ELEVATOR)", -1,
       "Строка 2: у имени W нет числа: в #define в строке 1 не определено ELEVATOR."},
      {"#define W 1 / 0", -1, "Строка 2: у имени W нет числа: #define в строке 1 не даёт его."},
      {"#define W \"wall\"", -1, "Строка 2: у имени W нет числа: #define в строке 1 не даёт его."},
      {"#define W 1.5", -1, "Строка 2: у имени W нет числа: #define в строке 1 не даёт его."},
      {"#define W(x) x", -1, "Строка 2: «W» — не число, и в тексте нет #define W."},
      {"#define W 3\n#undef W", -1, "Строка 3: «W» — не число, и в тексте нет #define W."},
      {"#define W 256", -1, "Строка 2: имя W равно 256, это вне пределов от 0 до 255."},
      {"#define W (0 - 1)", -1, "Строка 2: имя W равно -1, это вне пределов от 0 до 255."},
      {"", -1, "Строка 1: «W» — не число, и в тексте нет #define W."},
  };
  for (const DefineCase& c : cases) {
    QByteArray text(c.defines);
    if (!text.isEmpty())
      text += '\n';
    text += "1, W\n";
    const BlockTextReading reading = ReadBlockText(QByteArrayView(text));
    // The -1 sentinel chooses between checking the cell and checking the whole refusal message.
    if (c.value >= 0) {
      ASSERT_EQ(reading.problem, BlockTextProblem::None)
          << c.defines << ": " << BlockTextMessage(reading).toStdString();
      // Column 1 of row 0 is the W in "1, W".
      EXPECT_EQ(reading.block.At(1, 0, 0), c.value) << c.defines;
    } else {
      EXPECT_EQ(BlockTextMessage(reading), kRefused + QString::fromUtf8(c.detail)) << c.defines;
    }
  }
}

// name labels the failure output, and detail is what must follow the heading.
struct RefusalCase {
  const char* name;
  const char* text;
  const char* detail;
};

// Line numbers count from the first line of the whole text. A ragged row names its own line and
// that of the first row, and tables of different sizes give both sizes as width x height. An
// unclosed bracket names the line where it opens.
TEST(ReadSourceText, RefusesATableNamingTheFirstBadLineAndWhatIsWrongThere) {
  const RefusalCase cases[] = {
      {"a name no #define gives",
       "namespace Map\n{\n  const PROGMEM uint8_t map_0[W][H] = {\n      { 0, 0, 0, },\n"
       "      { 0, 1, EMPTY_NUMBER, },\n  };\n}\n",
       "Строка 5: «EMPTY_NUMBER» — не число, и в тексте нет #define EMPTY_NUMBER."},
      {"a ragged bracketed row", "int m[2][3] = {\n  {1, 2, 3},\n  {4, 5},\n};\n",
       "Строка 3: 2 числа, а в первой строке таблицы (строке 2) их 3."},
      {"a number above 255", "const level = [\n  [0, 1],\n  [256, 1],\n];\n",
       "Строка 3: число 256 вне пределов от 0 до 255."},
      {"tables of different sizes",
       "tiles = {\n  {1, 1},\n  {1, 0},\n}\ncolors = {\n  {255, 0, 0},\n}\n",
       "Строка 6: таблица 3 x 1, а первая таблица (строка 2) — 2 x 2."},
      {"a fourth table", "a = [[1]]\nb = [[2]]\nc = [[3]]\nd = [[4]]\n",
       "Строка 4: четвёртая таблица, а слоёв в блоке не больше трёх."},
      {"a fourth layer of lines", "1\n\n2\n\n3\n\n4\n",
       "Строка 7: четвёртая таблица, а слоёв в блоке не больше трёх."},
      {"layers of lines of different sizes", "1, 2\n3, 4\n\n5, 6\n",
       "Строка 4: таблица 2 x 1, а первая таблица (строка 1) — 2 x 2."},
      {"a number between bracketed rows", "m = {\n  {1, 2},\n  3,\n  {4, 5},\n}\n",
       "Строка 3: «3» стоит вне скобок строк таблицы."},
      {"a call in a table", "const byte m[] = {3,\n  TILE(1), TILE(2)\n};\n",
       "Строка 2: «TILE(» — не число."},
      {"an operator in a table", "const int m[] = {\n  1, 2 + 3,\n};\n",
       "Строка 2: «+» — не число."},
      {"an unclosed bracket", "int m[] = {\n  1, 2,\n", "Строка 1: скобка «{» не закрыта."},
      {"a wrong closing bracket", "m = [\n  [1, 2},\n]\n",
       "Строка 2: скобка «}» не закрывает «[» из строки 2."},
      {"a float in a table", "level = [1, 2.5]\n", "Строка 1: «2.5» — не число."},
      {"a subtraction in a table", "const int m[] = {\n  2-1, 2,\n};\n",
       "Строка 2: «-» — не число."},
  };
  for (const RefusalCase& c : cases) {
    const BlockTextReading reading = ReadBlockText(QByteArrayView(c.text));
    // A refusal leaves the block empty, so no partial table reaches a caller.
    EXPECT_TRUE(reading.block.IsEmpty()) << c.name;
    EXPECT_EQ(BlockTextMessage(reading), kRefused + QString::fromUtf8(c.detail)) << c.name;
  }
}

// Empty CSV fields are refused, never dropped; a separator at the end of a row is no field.
TEST(ReadSourceText, RefusesEmptyFieldsButNotASeparatorAtTheEndOfARow) {
  // When line is 0 the text must read as the codes 1 to 6. Otherwise line is the one whose empty
  // field the message must name.
  const struct {
    const char* text;
    int line;  // 0: read as a table of 3 x 2
  } cases[] = {
      {"1,,3\n4,,6\n", 1},
      {"1,2,3\n4,,6\n", 2},
      {"1,2,3\n,5,6\n", 2},
      {"1;2;;\n4;5;6\n", 1},
      {"int m[] = {\n  1, 2, 3,\n  4, , 6,\n};\n", 3},
      {"m = [[1, 2, 3], [, 5, 6]]", 1},
      {"1, 2, 3,\n4, 5, 6,\n", 0},
      {"1, 2, 3\n4, 5, 6\n", 0},
      {"{{1, 2, 3,},\n{4, 5, 6,},}\n", 0},
  };
  for (const auto& c : cases) {
    const BlockTextReading reading = ReadBlockText(QByteArrayView(c.text));
    // The last three cases end rows with a separator and still read as 3 x 2.
    if (c.line == 0) {
      ASSERT_EQ(reading.problem, BlockTextProblem::None) << c.text;
      EXPECT_EQ(reading.block.Codes(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6})) << c.text;
    } else {
      EXPECT_EQ(BlockTextMessage(reading),
                kRefused + QStringLiteral("Строка %1: пустое поле.").arg(c.line))
          << c.text;
    }
  }
}

// The byte order mark is skipped on both entry paths, and CRLF line ends read like LF.
TEST(ReadSourceText, SkipsAByteOrderMarkAndNamesDigitsOfOtherScripts) {
  // These are the UTF-8 encoded bytes of the byte order mark.
  const QByteArray bom("\xEF\xBB\xBF");
  const BlockTextReading marked = ReadBlockText(QByteArrayView(bom + "5,6\r\n7,8\r\n"));
  ASSERT_EQ(marked.problem, BlockTextProblem::None);
  EXPECT_EQ(marked.block.Codes(), (std::vector<uint8_t>{5, 6, 7, 8}));
  EXPECT_EQ(ReadBlockText(QStringView(QString::fromUtf8(bom + "5,6"))).block.Codes(),
            (std::vector<uint8_t>{5, 6}));

  const struct {
    QString text;
    const char* detail;
  } foreign[] = {
      {QStringLiteral("١, ٢\n٣, ٤\n"), "Строка 1: «١» — не число: цифры берутся только от 0 до 9."},
      {QStringLiteral("\n１,２\n"), "Строка 2: «１» — не число: цифры берутся только от 0 до 9."},
      {QStringLiteral("1, 2\n3, ٤\n"), "Строка 2: «٤» — не число: цифры берутся только от 0 до 9."},
      {QStringLiteral("x١٢"), "Строка 1: «x١٢» — не число: цифры берутся только от 0 до 9."},
  };
  for (const auto& c : foreign) {
    // The encoded bytes are held in a named variable, so the view stays valid during the call.
    const QByteArray utf8 = c.text.toUtf8();
    EXPECT_EQ(BlockTextMessage(ReadBlockText(QByteArrayView(utf8))),
              kRefused + QString::fromUtf8(c.detail))
        << c.detail;
    EXPECT_EQ(BlockTextMessage(ReadBlockText(QStringView(c.text))),
              kRefused + QString::fromUtf8(c.detail))
        << c.detail;
  }
  // Without any digit the text is no table, as before: no message.
  for (const QByteArray& text : {bom, bom + "Клеткограф", QByteArray("level one")}) {
    const BlockTextReading reading = ReadBlockText(QByteArrayView(text));
    // NoNumber is a problem value but gives an empty message. A text with no digit at all, even
    // one that is only a byte order mark, is no table, which sets it apart from a refused table.
    EXPECT_EQ(reading.problem, BlockTextProblem::NoNumber);
    EXPECT_TRUE(BlockTextMessage(reading).isEmpty());
  }
}

}  // namespace
}  // namespace kletko::testing
