// The go-to line: the forms it takes, byte offsets of the binary export turned into cells, the
// places outside the matrix it refuses, and the ranges it shows.
#include "cell_address.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace kletko {
namespace {

// Width, height and layer count. kLargest holds 3 000 000 cells, so its offsets run 0–2999999.
constexpr MatrixSize kLargest{1000, 1000, 3};
constexpr MatrixSize kSmall{7, 5, 2};

struct GoodCase {
  const char* line;
  MatrixSize size;
  CellAddress expected;
};

TEST(CellAddressTest, ReadsCellsLayersAndOffsets) {
  // Offsets count (layer − 1) · w · h + (row − 1) · w + (column − 1). For kSmall a layer holds 35
  // cells, so @35 is (1, 1, 2), and @69 = 35 + 4 · 7 + 6 is (7, 5, 2). A line with only a column
  // and a row leaves the layer empty, while an offset always gives one.
  const GoodCase cases[] = {
      {"3 4", kSmall, {3, 4, std::nullopt}},
      {"3, 4", kSmall, {3, 4, std::nullopt}},
      {"3,4", kSmall, {3, 4, std::nullopt}},
      {"  3 ,\t4  ", kSmall, {3, 4, std::nullopt}},
      {"7 5 2", kSmall, {7, 5, 2}},
      {"1, 1, 1", kSmall, {1, 1, 1}},
      {"007 05", kSmall, {7, 5, std::nullopt}},
      {"12x34", kLargest, {12, 34, std::nullopt}},  // as the status bar writes a cell
      {" 12x 34", kLargest, {12, 34, std::nullopt}},
      {"1 x 1", kLargest, {1, 1, std::nullopt}},    // as it writes the view's corner
      {"12х34", kLargest, {12, 34, std::nullopt}},  // a Cyrillic "х"
      {"1000 1000 3", kLargest, {1000, 1000, 3}},
      // Offsets: layer outermost, then row, then column.
      {"@0", kSmall, {1, 1, 1}},
      {"@6", kSmall, {7, 1, 1}},
      {"@7", kSmall, {1, 2, 1}},
      {"@35", kSmall, {1, 1, 2}},
      {"@ 69", kSmall, {7, 5, 2}},
      {"0x0", kSmall, {1, 1, 1}},
      {"0x23", kSmall, {1, 1, 2}},
      {"0X1a2B", kLargest, {700, 7, 1}},  // 6699 = 6 x 1000 + 699
      {"@2999999", kLargest, {1000, 1000, 3}},
      {"0x2DC6BF", kLargest, {1000, 1000, 3}},
      {"@1000000", kLargest, {1, 1, 2}},
      {"@0", {1, 1, 1}, {1, 1, 1}},
      {"1 1", {1, 1, 1}, {1, 1, std::nullopt}},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.line);
    const CellAddressResult result = ParseCellAddress(QString::fromUtf8(c.line), c.size);
    // A successful parse leaves the error string empty as well as setting the address.
    EXPECT_EQ(result.error, QString());
    EXPECT_EQ(result.address, c.expected);
  }
}

struct BadCase {
  const char* line;
  MatrixSize size;
  const char* error;
};

constexpr char kForm[] =
    "Напишите столбец и строку («X Y» или «X, Y»), слой третьим числом, или смещение в "
    "бинарном файле («@N» или «0xHEX»)";

TEST(CellAddressTest, RefusesOtherFormsAndPlacesOutsideTheMatrix) {
  // Shape checks come before any range check. So "words" on a 0 x 0 x 0 matrix still gets the form
  // message, while a well-formed "1 1" on an empty matrix gets the no-cells message instead. Range
  // messages repeat the number as typed, including numbers longer than any integer type.
  const BadCase cases[] = {
      {"", kSmall, kForm},
      {"   ", kSmall, kForm},
      {"3", kSmall, kForm},
      {"1 2 1 1", kSmall, kForm},
      {"1,,2", kSmall, kForm},
      {"1, 2,", kSmall, kForm},
      {",1 2", kSmall, kForm},
      {"-1 2", kSmall, kForm},
      {"+1 2", kSmall, kForm},
      {"1.5 2", kSmall, kForm},
      {"a b", kSmall, kForm},
      {"1;2", kSmall, kForm},
      {"1x", kSmall, kForm},
      {"١ ٢", kSmall, kForm},  // digits of another script
      {"@", kSmall, kForm},
      {"@-1", kSmall, kForm},
      {"@0x10", kSmall, kForm},
      {"@12a", kSmall, kForm},
      {"0x", kSmall, kForm},
      {"0xG1", kSmall, kForm},
      {"0x 10", kSmall, kForm},
      {"0 7", kSmall, "Столбца 0 нет: столбцы 1–7"},
      {"8 1", kSmall, "Столбца 8 нет: столбцы 1–7"},
      {"1 6", kSmall, "Строки 6 нет: строки 1–5"},
      {"1 0", kSmall, "Строки 0 нет: строки 1–5"},
      {"1 1 3", kSmall, "Слоя 3 нет: слои 1–2"},
      {"1 1 0", kSmall, "Слоя 0 нет: слои 1–2"},
      {"1001 1", kLargest, "Столбца 1001 нет: столбцы 1–1000"},
      {"1 1 4", kLargest, "Слоя 4 нет: слои 1–3"},
      {"99999999999999999999 1", kLargest, "Столбца 99999999999999999999 нет: столбцы 1–1000"},
      {"@70", kSmall, "Смещения @70 нет: смещения 0–69 (0x0–0x45)"},
      {"0x46", kSmall, "Смещения 0x46 нет: смещения 0–69 (0x0–0x45)"},
      {"@3000000", kLargest, "Смещения @3000000 нет: смещения 0–2999999 (0x0–0x2DC6BF)"},
      // Numbers far beyond any 64-bit value are refused as they were typed, never wrapped round
      // into the matrix.
      {"@99999999999999999999999", kLargest,
       "Смещения @99999999999999999999999 нет: смещения 0–2999999 (0x0–0x2DC6BF)"},
      {"0x10000000000000000000002", kLargest,
       "Смещения 0x10000000000000000000002 нет: смещения 0–2999999 (0x0–0x2DC6BF)"},
      {"1 99999999999999999999 1", kLargest, "Строки 99999999999999999999 нет: строки 1–1000"},
      {"1 1 18446744073709551617", kLargest, "Слоя 18446744073709551617 нет: слои 1–3"},
      {"2 1", {1, 1, 1}, "Столбца 2 нет: столбцы 1"},
      {"@1", {1, 1, 1}, "Смещения @1 нет: смещения 0 (0x0)"},
      {"1 1", {0, 5, 1}, "В матрице нет ячеек"},
      {"@0", {5, 5, 0}, "В матрице нет ячеек"},
      {"words", {0, 0, 0}, kForm},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.line);
    const CellAddressResult result = ParseCellAddress(QString::fromUtf8(c.line), c.size);
    EXPECT_EQ(result.address, std::nullopt);
    EXPECT_EQ(result.error, QString::fromUtf8(c.error));
  }
}

TEST(CellAddressTest, ShowsTheRangesItTakes) {
  // A dimension of size 1 is shown as a single number with the singular word rather than as a
  // range. An empty matrix gives the same message that ParseCellAddress refuses with.
  const struct {
    MatrixSize size;
    const char* ranges;
  } cases[] = {
      {kLargest,
       "Столбцы: 1–1000, строки: 1–1000, слои: 1–3\n"
       "Смещение в бинарном файле: 0–2999999 (0x0–0x2DC6BF)"},
      {{1, 1, 1}, "Столбец: 1, строка: 1, слой: 1\nСмещение в бинарном файле: 0 (0x0)"},
      {kSmall, "Столбцы: 1–7, строки: 1–5, слои: 1–2\nСмещение в бинарном файле: 0–69 (0x0–0x45)"},
      {{0, 10, 1}, "В матрице нет ячеек"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CellAddressRanges(c.size), QString::fromUtf8(c.ranges));
}

}  // namespace
}  // namespace kletko
