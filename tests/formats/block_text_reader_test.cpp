// Reading a table of numbers from the clipboard's text as a block.
#include "block_text_reader.h"

#include <gtest/gtest.h>

#include "format_fixtures.h"
#include "text_coding.h"

namespace kletko::testing {
namespace {

// The layer count defaults to 1, so most cases leave it out.
struct AcceptedCase {
  const char* name;
  QString text;
  int width, height;
  std::vector<uint8_t> codes;
  int layers = 1;
};

TEST(ReadBlockText, ReadsTheFormsThatProgramsAndSpreadsheetsWrite) {
  // Separators may be commas, semicolons, tabs or runs of blanks, and any kind of line end works.
  // Braces, brackets and a declaration before them are skipped, with each inner group a row. A
  // blank line between rows starts a new layer, so "1, 2", a blank line and "3, 4" give a 2 x 1
  // block of 2 layers. Blank lines at the start or end add nothing.
  const AcceptedCase cases[] = {
      {"our digit coding",
       QStringLiteral(" 12, 0, 255\r\n 1, 2, 3\r\n"),
       3,
       2,
       {12, 0, 255, 1, 2, 3}},
      {"one number", QStringLiteral("7"), 1, 1, {7}},
      {"LF endings, no end at the last line", QStringLiteral("1 2\n3 4"), 2, 2, {1, 2, 3, 4}},
      {"CR endings", QStringLiteral("1 2\r3 4\r"), 2, 2, {1, 2, 3, 4}},
      {"mixed endings", QStringLiteral("1\r\n2\n3\r4"), 1, 4, {1, 2, 3, 4}},
      {"semicolons (a Russian spreadsheet's CSV)",
       QStringLiteral("1;2;3\r\n4;5;6\r\n"),
       3,
       2,
       {1, 2, 3, 4, 5, 6}},
      {"tabs", QStringLiteral("1\t2\n3\t4\n"), 2, 2, {1, 2, 3, 4}},
      {"runs of blanks around separators",
       QStringLiteral("  1 ,\t 2  ; 3\n4,5,6"),
       3,
       2,
       {1, 2, 3, 4, 5, 6}},
      {"hexadecimal", QStringLiteral("0x00, 0xff, 0XAb, 0x7\n"), 4, 1, {0, 255, 171, 7}},
      {"leading zeros are decimal", QStringLiteral("007, 0255, 00"), 3, 1, {7, 255, 0}},
      {"C array initializer",
       QStringLiteral("{\n  {1, 2, 3},\n  {4, 5, 6},\n};\n"),
       3,
       2,
       {1, 2, 3, 4, 5, 6}},
      {"brackets: each inner group a row", QStringLiteral("[[1, 2], [3, 4]]"), 2, 2, {1, 2, 3, 4}},
      {"a declaration before the initializer",
       QStringLiteral("unsigned char level[2][2] = {\n{1, 2},\n{3, 4}};"),
       2,
       2,
       {1, 2, 3, 4}},
      {"a blank line between rows starts a layer",
       QStringLiteral("1, 2\r\n\r\n3, 4\r\n"),
       2,
       1,
       {1, 2, 3, 4},
       2},
      {"trailing commas", QStringLiteral("1, 2,\n3, 4,\n"), 2, 2, {1, 2, 3, 4}},
      {"blank lines at the start and the end",
       QStringLiteral("\r\n \r\n\t\r\n1, 2\r\n\r\n  \r\n"),
       2,
       1,
       {1, 2}},
  };
  // A block read from text never gets a source position; the checks at 287 and 299 show only the
  // own type carrying one.
  for (const AcceptedCase& c : cases) {
    const BlockTextReading reading = ReadBlockText(c.text);
    EXPECT_EQ(reading.problem, BlockTextProblem::None)
        << c.name << ": " << BlockTextMessage(reading).toStdString();
    EXPECT_EQ(reading.block.Width(), c.width) << c.name;
    EXPECT_EQ(reading.block.Height(), c.height) << c.name;
    EXPECT_EQ(reading.block.LayerCount(), c.layers) << c.name;
    EXPECT_EQ(reading.block.Codes(), c.codes) << c.name;
    EXPECT_FALSE(reading.block.Source().has_value()) << c.name;
  }
}

// Text without any number is told apart from a bad table: the problem is NoNumber, but the block
// and the message are both empty.
TEST(ReadBlockText, TextWithoutAnyNumberIsNoBlockAndNoError) {
  for (const QString& text :
       {QString(), QStringLiteral("\r\n\r\n"), QStringLiteral("{ }, ;"),
        QStringLiteral("Клеткограф"), QStringLiteral("level one, level two")}) {
    const BlockTextReading reading = ReadBlockText(text);
    EXPECT_EQ(reading.problem, BlockTextProblem::NoNumber) << text.toStdString();
    EXPECT_TRUE(reading.block.IsEmpty());
    EXPECT_TRUE(BlockTextMessage(reading).isEmpty());
  }
}

// Only the second line of the message varies; the first line is the same for every refusal.
struct RefusedCase {
  const char* name;
  QString text;
  BlockTextProblem problem;
  const char* detail;  // the message's second line
};

TEST(ReadBlockText, RefusesABadTableNamingTheFirstBadLine) {
  // 40 letters after a "1" make a 41-character word, which the message shows cut short with an
  // ellipsis.
  const QString long_word = QStringLiteral("x").repeated(40);
  const RefusedCase cases[] = {
      {"ragged row", QStringLiteral("\n1, 2, 3\n4, 5, 6\n7, 8\n1, 2\n"),
       BlockTextProblem::RaggedRow,
       "Строка 4: 2 числа, а в первой строке таблицы (строке 2) их 3."},
      {"longer row", QStringLiteral("1\n2 3 4 5 6\n"), BlockTextProblem::RaggedRow,
       "Строка 2: 5 чисел, а в первой строке таблицы (строке 1) их 1."},
      {"row of 21 numbers", QStringLiteral("1\n") + QStringLiteral("1 ").repeated(21),
       BlockTextProblem::RaggedRow,
       "Строка 2: 21 число, а в первой строке таблицы (строке 1) их 1."},
      {"256", QStringLiteral("1, 2\r\n3, 256\r\n"), BlockTextProblem::OutOfRange,
       "Строка 2: число 256 вне пределов от 0 до 255."},
      {"-1", QStringLiteral("-1, 2"), BlockTextProblem::OutOfRange,
       "Строка 1: число -1 вне пределов от 0 до 255."},
      {"hexadecimal above 255", QStringLiteral("0, 0x100"), BlockTextProblem::OutOfRange,
       "Строка 1: число 0x100 вне пределов от 0 до 255."},
      {"a number too large for any integer", QStringLiteral("99999999999999999999"),
       BlockTextProblem::OutOfRange,
       "Строка 1: число 99999999999999999999 вне пределов от 0 до 255."},
      {"a word", QStringLiteral("1, 2\nthree, 4\n"), BlockTextProblem::NameNotDefined,
       "Строка 2: «three» — не число, и в тексте нет #define three."},
      {"digits followed by letters", QStringLiteral("12ab, 3"), BlockTextProblem::NotANumber,
       "Строка 1: «12ab» — не число."},
      {"0x without digits", QStringLiteral("1, 0x"), BlockTextProblem::NotANumber,
       "Строка 1: «0x» — не число."},
      {"a decimal fraction", QStringLiteral("1.5"), BlockTextProblem::NotANumber,
       "Строка 1: «1.5» — не число."},
      {"a lone minus", QStringLiteral("1 - 2"), BlockTextProblem::NotANumber,
       "Строка 1: «-» — не число."},
      {"a long word is shortened", QStringLiteral("1 1") + long_word, BlockTextProblem::NotANumber,
       "Строка 1: «1xxxxxxxxxxxxxxxxxxxxxxxxxxxxx…» — не число."},
      {"a line of braces inside the table", QStringLiteral("1, 2\n},{\n3, 4"),
       BlockTextProblem::UnmatchedBracket, "Строка 2: скобка «}» ничего не закрывает."},
      {"two separators in a row", QStringLiteral("1, 2\n3 ;; 4\n"), BlockTextProblem::EmptyField,
       "Строка 2: пустое поле."},
  };
  // Every refusal also leaves the block empty.
  for (const RefusedCase& c : cases) {
    const BlockTextReading reading = ReadBlockText(c.text);
    EXPECT_EQ(reading.problem, c.problem) << c.name;
    EXPECT_TRUE(reading.block.IsEmpty()) << c.name;
    EXPECT_EQ(BlockTextMessage(reading),
              QStringLiteral("Из буфера обмена нельзя вставить таблицу чисел.\n") +
                  QString::fromUtf8(c.detail))
        << c.name;
  }
}

// n copies of `line`, each ended by CR LF.
QString Lines(const QString& line, int n) {
  return (line + QStringLiteral("\r\n")).repeated(n);
}

// n numbers from 0 to 255, repeating, joined by ", ".
QString Numbers(int n) {
  QStringList numbers;
  for (int i = 0; i < n; ++i)
    numbers << QString::number(i % 256);
  return numbers.join(QStringLiteral(", "));
}

TEST(ReadBlockText, TakesUpTo1000RowsAnd1000Columns) {
  // 1000 x 1000 is the largest table. Its last cell is 999 % 256 = 231.
  const BlockTextReading largest = ReadBlockText(Lines(Numbers(1000), 1000));
  ASSERT_EQ(largest.problem, BlockTextProblem::None);
  EXPECT_EQ(largest.block.Width(), 1000);
  EXPECT_EQ(largest.block.Height(), 1000);
  EXPECT_EQ(largest.block.At(999, 999, 0), 999 % 256);

  const BlockTextReading rows =
      ReadBlockText(QStringLiteral("\r\n") + Lines(QStringLiteral("1, 2"), 1001));
  EXPECT_EQ(rows.problem, BlockTextProblem::TooManyRows);
  EXPECT_EQ(BlockTextMessage(rows),
            QStringLiteral("Из буфера обмена нельзя вставить таблицу чисел.\n"
                           "Строка 1002: в таблице больше 1000 строк."));

  const BlockTextReading columns = ReadBlockText(Lines(QStringLiteral("1"), 2) + Numbers(1001));
  EXPECT_EQ(columns.problem, BlockTextProblem::TooManyNumbers);
  EXPECT_EQ(BlockTextMessage(columns),
            QStringLiteral("Из буфера обмена нельзя вставить таблицу чисел.\n"
                           "Строка 3: в строке больше 1000 чисел."));
}

TEST(ReadBlockText, TakesAtMost16MegabytesOfText) {
  // 16 x 1024 x 1024 = 16777216 characters.
  const qsizetype limit = qsizetype{16} * 1024 * 1024;
  // Blank lines around one number: the size alone decides.
  QString at_limit = QStringLiteral("5") + QString(limit - 1, QLatin1Char('\n'));
  EXPECT_EQ(ReadBlockText(at_limit).problem, BlockTextProblem::None);
  at_limit += QLatin1Char('\n');
  const BlockTextReading too_long = ReadBlockText(at_limit);
  EXPECT_EQ(too_long.problem, BlockTextProblem::TooMuchText);
  EXPECT_EQ(BlockTextMessage(too_long),
            QStringLiteral("Из буфера обмена нельзя вставить таблицу чисел.\n"
                           "Текст в буфере обмена длиннее 16 МБ."));
}

TEST(ReadBlockText, ReadsBackTheDigitTextOfABlock) {
  // The codes x * 11 + y * 37 wrap mod 256 through the cast, giving values of one to three digits.
  CellBlock block(37, 11, 1);
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 37; ++x)
      block.Set(x, y, 0, static_cast<uint8_t>(x * 11 + y * 37));
  }
  // The digit coding is Latin-1 bytes, and reading it back must give an equal block.
  const BlockTextReading reading = ReadBlockText(QString::fromLatin1(BuildDigitCoding(block)));
  ASSERT_EQ(reading.problem, BlockTextProblem::None);
  EXPECT_EQ(reading.block, block);
}

}  // namespace
}  // namespace kletko::testing
