// The text coding of the matrix: numbers with commas, or the label characters of the cells.
#include <gtest/gtest.h>

#include <vector>

#include "format_fixtures.h"
#include "text_coding.h"

namespace kletko::testing {
namespace {

// The two coding modes BuildCodingText knows; any other value yields empty text.
constexpr int kDigits = 0;
constexpr int kCharacters = 1;

// A document of the given dimensions whose cells, layer by layer and row by row, are `rows`.
void SetCells(Document& document, int width, int height, int layers,
              const std::vector<std::vector<int>>& rows) {
  // Only the cells listed in rows are set; every other cell keeps whatever it held before.
  SetDimensions(document, width, height, layers);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows run through every row of layer 1 and then continue into layer 2, so with height 3,
    // entry 4 goes to layer 2, row 2.
    const int layer = static_cast<int>(i) / height + 1;
    const int row = static_cast<int>(i) % height + 1;
    for (size_t c = 0; c < rows[i].size(); ++c)
      document.SetCell(static_cast<int>(c) + 1, row, layer, static_cast<uint8_t>(rows[i][c]));
  }
}

// A matrix given row by row, and the digit text it must code to.
struct DigitCase {
  const char* name;
  int width, height, layers;
  std::vector<std::vector<int>> rows;
  const char* text;
};

void PrintTo(const DigitCase& c, std::ostream* out) {
  *out << c.name;
}

class DigitSequence : public ::testing::TestWithParam<DigitCase> {};

TEST_P(DigitSequence, WritesEachRowAsOneLine) {
  const DigitCase& c = GetParam();
  Document document;
  FillCells(document, 1);  // cells outside the dimensions must not show
  SetCells(document, c.width, c.height, c.layers, c.rows);

  // The text form and the byte form must agree for every case.
  const QString text = BuildCodingText(document, kDigits);

  EXPECT_EQ(text, QString::fromLatin1(c.text));
  EXPECT_EQ(BuildDigitCoding(document), QByteArray(c.text));
}

// Each number is written with a leading space, numbers in a row are joined by ", ", and each row
// ends with "\r\n"; the rows of the next layer follow with no separator.
INSTANTIATE_TEST_SUITE_P(
    Matrices, DigitSequence,
    ::testing::Values(
        DigitCase{"OneCell", 1, 1, 1, {{7}}, " 7\r\n"},
        DigitCase{"RowOfThree", 3, 1, 1, {{12, 0, 255}}, " 12, 0, 255\r\n"},
        DigitCase{"WidthOneHasNoCommas", 1, 3, 1, {{1}, {20}, {255}}, " 1\r\n 20\r\n 255\r\n"},
        DigitCase{"TwoLayersFollowDirectly",
                  2,
                  3,
                  2,
                  {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {0, 100}},
                  " 1, 2\r\n 3, 4\r\n 5, 6\r\n 7, 8\r\n 9, 10\r\n 0, 100\r\n"},
        DigitCase{"Zeros", 2, 2, 1, {{0, 0}, {0, 0}}, " 0, 0\r\n 0, 0\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DigitSequenceText, EqualsTheDigitBytesReadAsLatin1) {
  Document document;
  SetDimensions(document, 37, 11, 3);
  FillCells(document, 2);

  const QByteArray bytes = BuildDigitCoding(document);

  EXPECT_EQ(BuildCodingText(document, kDigits), QString::fromLatin1(bytes));
  // Each row of each layer ends once, 11 * 3, and each row has width minus one commas.
  EXPECT_EQ(bytes.count("\r\n"), 11 * 3);
  EXPECT_EQ(bytes.count(','), (37 - 1) * 11 * 3);
}

// Each row has 1000 numbers of " 255", 999 commas and "\r\n": 4000 + 999 + 2 = 5001 characters,
// times 3000 rows gives 15003000.
TEST(DigitSequenceText, LargestMatrixOfThreeDigitCodesHas15003000Characters) {
  Document document;
  SetDimensions(document, 1000, 1000, 3);
  const QByteArray row(1000, static_cast<char>(255));
  for (int layer = 1; layer <= 3; ++layer) {
    for (int r = 1; r <= 1000; ++r)
      document.SetRow(r, layer, reinterpret_cast<const uint8_t*>(row.constData()), 1000);
  }

  const QString text = BuildCodingText(document, kDigits);
  const QByteArray bytes = BuildDigitCoding(document);

  EXPECT_EQ(text.size(), 15003000);
  EXPECT_EQ(bytes.size(), 15003000);
  EXPECT_TRUE(text.startsWith(QStringLiteral(" 255, 255,")));
  EXPECT_TRUE(text.endsWith(QStringLiteral(", 255\r\n")));
}

// Any mode besides 0 and 1, including -1 and 255, yields empty text whatever the cells hold.
TEST(CodingModes, OtherModesGiveTheEmptyText) {
  Document document;
  FillCells(document, 3);
  for (int mode : {-1, 2, 3, 255})
    EXPECT_TRUE(BuildCodingText(document, mode).isEmpty()) << mode;
}

class CharacterSequence : public ::testing::Test {
 protected:
  Document document_;
};

// Without labels every cell adds nothing, so 3 rows in 2 layers leave six line ends.
TEST_F(CharacterSequence, CodesWithoutLabelsGiveOnlyLineEnds) {
  SetDimensions(document_, 4, 3, 2);
  FillCells(document_, 4);

  EXPECT_EQ(BuildCodingText(document_, kCharacters), QStringLiteral("\r\n").repeated(6));
}

// Label 4 has bytes 97, 0, 98; the zero adds nothing, so each of the three cells gives "ab".
TEST_F(CharacterSequence, ZeroLabelBytesAreSkippedWhereverTheyStand) {
  SetCells(document_, 3, 1, 1, {{4, 4, 4}});
  document_.SetLabel(4, Label{97, 0, 98});

  EXPECT_EQ(BuildCodingText(document_, kCharacters), QStringLiteral("ababab\r\n"));
}

// Label 1 has nine zeros before 'x' and so gives just "x"; code 3 gives nothing, so the row 1, 3,
// 1 comes out as "xx".
TEST_F(CharacterSequence, CellsJoinWithoutSeparatorAndRowsMayDiffer) {
  SetCells(document_, 3, 2, 2, {{1, 0, 2}, {2, 2, 2}, {0, 0, 0}, {1, 3, 1}});
  document_.SetLabel(0, Label{'Z'});
  document_.SetLabel(1, Label{0, 0, 0, 0, 0, 0, 0, 0, 0, 'x'});
  document_.SetLabel(2, Label{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'});
  // code 3 has no label

  EXPECT_EQ(BuildCodingText(document_, kCharacters),
            QStringLiteral("xZ0123456789\r\n"
                           "012345678901234567890123456789\r\n"
                           "ZZZ\r\n"
                           "xx\r\n"));
}

// Bytes above 127 are read as Windows-1251, for instance 0xA8 and 0xB8 as the capital and small
// yo.
TEST_F(CharacterSequence, LabelBytesAreWindows1251) {
  SetCells(document_, 2, 1, 1, {{10, 11}});
  document_.SetLabel(10, Label{0xCA, 0xEB, 0xE5, 0xF2, 0xEA, 0xE0});  // "Клетка"
  document_.SetLabel(11, Label{0xA8, 0xB8, 0xB9, 0xFF, 0xC0});

  EXPECT_EQ(BuildCodingText(document_, kCharacters),
            QStringLiteral("Клетка") + QStringLiteral("Ёё№яА") + QStringLiteral("\r\n"));
}

// Every label has 10 characters, so a row gives 10000 + 2 characters, and 3000 rows give 30006000.
TEST_F(CharacterSequence, FullLabelsOfTheLargestMatrixGive30006000Characters) {
  SetDimensions(document_, 1000, 1000, 3);
  FillCells(document_, 5);
  for (int code = 0; code < 256; ++code)
    document_.SetLabel(code, Label{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'});

  EXPECT_EQ(BuildCodingText(document_, kCharacters).size(), 30006000);
}

}  // namespace
}  // namespace kletko::testing
