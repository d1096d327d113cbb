// The clipboard forms of a block: our own type with its header, and the copy text.
#include "block_clipboard.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include "format_fixtures.h"
#include "text_coding.h"

namespace kletko::testing {
namespace {

// MIME type of the editor's own block form; the text form goes under text/plain beside it.
const QString kBlockType = QStringLiteral("application/x-kletkograf-block");

// A block whose cell (x, y, layer) holds (7 x + 3 y + 101 layer) mod 256.
CellBlock PatternBlock(int width, int height, int layers, std::optional<CellPosition> source) {
  // The weights 7, 3 and 101 make neighbours differ along every axis: cell (1, 0, 0) holds 7, (0,
  // 1, 0) holds 3 and (0, 0, 1) holds 101, so a swapped axis shows.
  CellBlock block(width, height, layers);
  for (int layer = 0; layer < layers; ++layer) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        block.Set(x, y, layer, static_cast<uint8_t>((7 * x + 3 * y + 101 * layer) % 256));
    }
  }
  // The source is the cell position copied from; nullopt stands for an unknown source.
  block.SetSource(source);
  return block;
}

// The header as the format describes it, spelled out byte by byte.
QByteArray Header(int width, int height, int layers, int column, int row) {
  // Eight signature bytes, then six 16-bit low-byte-first values (version 1, width, height,
  // layers, column, row), 20 bytes in all. For example 258 gives 0x02 0x01 and 1000 gives 0xE8
  // 0x03.
  QByteArray header("KLETBLOK");
  for (int value : {1, width, height, layers, column, row}) {
    header += static_cast<char>(value & 0xFF);
    header += static_cast<char>(value >> 8);
  }
  return header;
}

// The copy text of the pattern, built line by line from the numbers: every number followed by
// a comma, LF line ends, one empty line between layers.
QByteArray PatternText(const CellBlock& block) {
  // Unlike BuildDigitCoding's CR LF lines, each number here has a leading space and a trailing
  // comma, so the row 0, 7 gives " 0, 7," and then LF.
  QByteArray text;
  for (int layer = 0; layer < block.LayerCount(); ++layer) {
    // The empty line between layers comes from one extra LF before each layer after the first.
    if (layer > 0)
      text += '\n';
    for (int y = 0; y < block.Height(); ++y) {
      for (int x = 0; x < block.Width(); ++x)
        text += ' ' + QByteArray::number(block.At(x, y, layer)) + ',';
      text += '\n';
    }
  }
  return text;
}

// One block size and source, with the header that must come out for it.
struct FormCase {
  const char* name;
  int width, height, layers;
  std::optional<CellPosition> source;
  QByteArray header;
};

// Lets gtest name a failing case instead of dumping its bytes.
void PrintTo(const FormCase& c, std::ostream* out) {
  *out << c.name;
}

class BlockForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(BlockForms, WritesExactBytesAndTextAndReadsThemBack) {
  const FormCase& c = GetParam();
  const CellBlock block = PatternBlock(c.width, c.height, c.layers, c.source);
  QByteArray codes;
  // Codes() follows the header in row-major order, one byte per cell.
  for (uint8_t code : block.Codes())
    codes += static_cast<char>(code);

  const std::unique_ptr<QMimeData> data = MakeBlockMimeData(block);

  // The own type holds the header and the codes exactly, with nothing after them.
  EXPECT_TRUE(SameBytes(c.header + codes, data->data(kBlockType)));
  EXPECT_TRUE(SameBytes(PatternText(block), data->data(QStringLiteral("text/plain"))));
  // Reading the same data back must give the block with its source and no error.
  const ClipboardBlock read = ReadClipboardBlock(data.get());
  ASSERT_TRUE(read.block.has_value());
  EXPECT_EQ(*read.block, block);
  EXPECT_TRUE(read.error.isEmpty());
}

// 1000 is the largest width and height (1001 is refused below), 3 the most layers, and values
// above 255 exercise the high header byte. An unknown source is written as column 0 and row 0.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockForms,
    ::testing::Values(
        FormCase{"OneCell", 1, 1, 1, CellPosition{3, 4}, Header(1, 1, 1, 3, 4)},
        FormCase{"OneRowOf1000", 1000, 1, 1, CellPosition{1, 1000}, Header(1000, 1, 1, 1, 1000)},
        FormCase{"OneColumnOf1000", 1, 1000, 1, CellPosition{1000, 1}, Header(1, 1000, 1, 1000, 1)},
        FormCase{"ThreeLayers", 4, 3, 3, CellPosition{258, 513}, Header(4, 3, 3, 258, 513)},
        FormCase{"SourceNotKnown", 2, 2, 1, std::nullopt, Header(2, 2, 1, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// The copy text of a block must equal the digit coding of a document of the same size holding the
// same rows.
TEST(BlockText, IsTheCodingWindowsDigitTextOfAMatrixOfTheBlocksSize) {
  const CellBlock block = PatternBlock(5, 4, 2, CellPosition{1, 1});
  Document document;
  SetDimensions(document, 5, 4, 2);
  for (int layer = 0; layer < 2; ++layer) {
    for (int y = 0; y < 4; ++y)
      document.SetRow(y + 1, layer + 1, block.Row(y, layer), 5);
  }
  EXPECT_EQ(BuildDigitCoding(block), BuildDigitCoding(document));
  // A single zero cell gives " 0" and CR LF.
  EXPECT_EQ(BuildDigitCoding(CellBlock(1, 1, 1)), QByteArray(" 0\r\n"));
}

// Bytes in our type that are not as the editor writes them are no block, whatever follows.
TEST(DecodeBlock, RefusesBytesThatAreNotAsWritten) {
  // A valid 2 x 1 x 1 block from (5, 6), checked first, so that each case below fails only for its
  // own change.
  const QByteArray good = Header(2, 1, 1, 5, 6) + QByteArray("\x01\x02", 2);
  ASSERT_TRUE(DecodeBlock(good).has_value());
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  QByteArray other_signature = good;
  // Byte 0 is the first signature byte, and byte 8 the low byte of the version.
  other_signature[0] = 'k';
  QByteArray version_two = good;
  version_two[8] = 2;
  // The limits: a 20-byte header with its exact code count after it; width and height from 1 to
  // 1000; at most 3 layers; column and row either both 0 (no source) or both from 1 to 1000. The
  // zero-size cases carry zero codes, which matches their size, so only the size makes them fail.
  const Case cases[] = {
      {"empty", QByteArray()},
      {"header cut short", good.left(19)},
      {"other signature", other_signature},
      {"version 2", version_two},
      {"one code missing", good.chopped(1)},
      {"one code too many", good + '\0'},
      {"width 0", Header(0, 1, 1, 5, 6)},
      {"height 0", Header(2, 0, 1, 5, 6)},
      {"no layer", Header(2, 1, 0, 5, 6)},
      {"width 1001", Header(1001, 1, 1, 5, 6) + QByteArray(1001, '\0')},
      {"height 1001", Header(1, 1001, 1, 5, 6) + QByteArray(1001, '\0')},
      {"4 layers", Header(1, 1, 4, 5, 6) + QByteArray(4, '\0')},
      {"column 1001", Header(1, 1, 1, 1001, 6) + '\0'},
      {"row 1001", Header(1, 1, 1, 5, 1001) + '\0'},
      {"column without row", Header(1, 1, 1, 5, 0) + '\0'},
      {"row without column", Header(1, 1, 1, 0, 6) + '\0'},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(DecodeBlock(c.bytes).has_value()) << c.name;
}

TEST(ReadClipboardBlock, OurTypeComesFirstThenTheText) {
  QMimeData both;
  // A 1 x 1 block of code 9 from (2, 3), beside a 2 x 2 text: the own type is read, not the text.
  both.setData(kBlockType, Header(1, 1, 1, 2, 3) + '\x09');
  both.setText(QStringLiteral("1, 2\r\n3, 4\r\n"));
  const ClipboardBlock from_type = ReadClipboardBlock(&both);
  ASSERT_TRUE(from_type.block.has_value());
  EXPECT_EQ(from_type.block->Codes(), std::vector<uint8_t>{9});
  EXPECT_EQ(from_type.block->Source(), (CellPosition{2, 3}));

  // A block of another version is read from its text: a later editor still pastes here.
  QMimeData later;
  // Version 2 fails DecodeBlock as above, so the reader falls back to the text: a 2 x 2 block with
  // no source.
  QByteArray version_two = Header(1, 1, 1, 2, 3) + '\x09';
  version_two[8] = 2;
  later.setData(kBlockType, version_two);
  later.setText(QStringLiteral("1, 2\r\n3, 4\r\n"));
  const ClipboardBlock from_text = ReadClipboardBlock(&later);
  ASSERT_TRUE(from_text.block.has_value());
  EXPECT_EQ(from_text.block->Codes(), (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(from_text.block->Width(), 2);
  EXPECT_FALSE(from_text.block->Source().has_value());
}

TEST(ReadClipboardBlock, NoBlockWithoutNumbersAndAMessageForABadTable) {
  // A null pointer, no data, words and only an image: each gives no block and an empty error.
  QMimeData empty;
  QMimeData words;
  words.setText(QStringLiteral("Клеткограф"));
  QMimeData picture_only;
  picture_only.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
  const QMimeData* no_block[] = {nullptr, &empty, &words, &picture_only};
  for (const QMimeData* data : no_block) {
    const ClipboardBlock read = ReadClipboardBlock(data);
    EXPECT_FALSE(read.block.has_value());
    EXPECT_TRUE(read.error.isEmpty());
  }

  QMimeData ragged;
  ragged.setText(QStringLiteral("1, 2\n3\n"));
  const ClipboardBlock read = ReadClipboardBlock(&ragged);
  EXPECT_FALSE(read.block.has_value());
  EXPECT_EQ(read.error, QStringLiteral("Из буфера обмена нельзя вставить таблицу чисел.\n"
                                       "Строка 2: 1 число, а в первой строке таблицы (строке 1) "
                                       "их 2."));
}

}  // namespace
// A flat table pasted in place into a place of its count of cells takes that place's width,
// and the copy back still writes the text's own lines.
TEST(FoldIntoPlace, TakesThePlacesWidthAndKeepsTheTextsLines) {
  // An array declared with 8 numbers written in lines of 4: read as a 4 x 2 block, with a source
  // that can write the text back.
  QMimeData flat;
  flat.setText(QStringLiteral("const u8 map[8] = {\n  1, 2, 3, 4,\n  5, 6, 7, 8,\n};\n"));
  ClipboardBlock read = ReadClipboardBlock(&flat);
  ASSERT_TRUE(read.block && read.source);
  ASSERT_EQ(read.block->Width(), 4);

  struct Place {
    int width;
    int height;
    bool folds;
  };
  // No fold when the place already has the block's shape (4 x 2) or a different cell count (9 or
  // 16 against 8). Each try works on a copy, so `read` stays unchanged.
  for (const Place place : {Place{4, 2, false}, Place{3, 3, false}, Place{16, 1, false}}) {
    ClipboardBlock same = read;
    EXPECT_EQ(FoldIntoPlace(same, place.width, place.height), place.folds) << place.width;
    EXPECT_EQ(same.block->Width(), 4);
  }
  // A 2 x 4 place holds the same 8 cells, so the block folds to 2 wide and 4 high with its codes
  // in the same order.
  ASSERT_TRUE(FoldIntoPlace(read, 2, 4));
  EXPECT_EQ(read.block->Width(), 2);
  EXPECT_EQ(read.block->Height(), 4);
  EXPECT_EQ(read.block->Codes(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  // The source folds with it, so the write-back follows the block's new shape.
  ASSERT_EQ(read.source->Width(), 2);
  CellBlock changed = *read.block;
  // In 2-wide rows, (1, 2) is index 2 * 2 + 1 = 5, the sixth number. It is written back at the
  // sixth place of the text's own 4-wide lines.
  changed.Set(1, 2, 0, 60);  // the sixth number
  EXPECT_EQ(read.source->WriteBlock(changed),
            QByteArray("const u8 map[8] = {\n  1, 2, 3, 4,\n  5, 60, 7, 8,\n};\n"));

  // A block of the editor's own type is no text's table: it never folds.
  QMimeData own;
  own.setText(QStringLiteral("1, 2, 3, 4\r\n5, 6, 7, 8\r\n"));
  ClipboardBlock plain = ReadClipboardBlock(&own);
  // Without a source the block is treated as the editor's own type, so it does not fold.
  plain.source.reset();
  EXPECT_FALSE(FoldIntoPlace(plain, 2, 4));
}

}  // namespace kletko::testing
