// Writing a block back into the text it was read from: only the changed numbers change, each in
// its own notation, so an edited level goes back into its source with one-line diffs.
#include <gtest/gtest.h>

#include <QByteArrayList>

#include "block_text_reader.h"
#include "source_fixtures.h"
#include "source_template.h"
#include "source_text_memory.h"

namespace kletko::testing {
namespace {

SourceTextReading Read(const QByteArray& text) {
  return ReadSourceText(text, kMaxBlockTextLength);
}

TEST(SourceTemplate, WritesTheSameBlockBackByteForByte) {
  for (const SourceFixture& f : SourceFixtures()) {
    const SourceTextReading read = Read(QByteArray(f.text));
    ASSERT_TRUE(read.source) << f.name;
    EXPECT_EQ(read.source->WriteBlock(read.reading.block), QByteArray(f.text)) << f.name;
  }
}

// For every fixture and several cells of it (the first, one in the middle, the last): a changed
// cell changes its own line and no other, and the text reads back as the changed block.
TEST(SourceTemplate, AChangedCellChangesExactlyItsOwnLine) {
  for (const SourceFixture& f : SourceFixtures()) {
    const QByteArray text(f.text);
    const SourceTextReading read = Read(text);
    ASSERT_TRUE(read.source) << f.name;
    const CellBlock& block = read.reading.block;
    const size_t count = block.Codes().size();
    for (const size_t index : {size_t{0}, count / 2, count - 1}) {
      const int x = static_cast<int>(index % static_cast<size_t>(block.Width()));
      const int y = static_cast<int>(index / static_cast<size_t>(block.Width())) % block.Height();
      const int layer =
          static_cast<int>(index / static_cast<size_t>(block.Width() * block.Height()));
      for (const uint8_t code : {uint8_t{0}, uint8_t{7}, uint8_t{200}}) {
        if (code == block.At(x, y, layer))
          continue;
        CellBlock changed = block;
        changed.Set(x, y, layer, code);
        const QByteArray written = read.source->WriteBlock(changed);
        EXPECT_EQ(DifferentLines(text, written).size(), 1u)
            << f.name << ", cell " << index << " to " << int{code} << ":\n"
            << written.toStdString();
        const BlockTextReading again = ReadBlockText(QByteArrayView(written));
        EXPECT_EQ(again.block, changed) << f.name << ", cell " << index << " to " << int{code};
      }
    }
  }
}

struct NotationCase {
  const char* text;  // the second number of the table is changed
  int code;
  const char* written;
};

// A number keeps its notation; a name stays where its value stays, and a value that a name of
// the table gives is written as that name.
TEST(SourceTemplate, WritesAChangedNumberInItsOwnNotation) {
  const NotationCase cases[] = {
      {"{0x00, 0x0F}", 200, "{0x00, 0xC8}"},
      {"{0x00, 0x0f}", 200, "{0x00, 0xc8}"},
      {"{0x00, 0X0f}", 10, "{0x00, 0X0a}"},
      {"{0xab, 0x10}", 10, "{0xab, 0x0a}"},
      {"{0XAB, 0X10}", 10, "{0XAB, 0X0A}"},
      {"{0x0, 0x1}", 255, "{0x0, 0xff}"},
      {"#define DOOR 0xC0\n{0x00, 0x10}", 10, "#define DOOR 0xC0\n{0x00, 0x0A}"},
      {"{0b0, 0b0000_1111}", 3, "{0b0, 0b0000_0011}"},
      {"{0B0, 0B11110000}", 1, "{0B0, 0B00000001}"},
      {"{1, 0b1111'0000}", 15, "{1, 0b0000'1111}"},
      {"{0o1, 0o17}", 8, "{0o1, 0o10}"},
      {"{1, 7}", 200, "{1, 200}"},
      {"{1, 007}", 5, "{1, 005}"},
      {"{1, 12}", 5, "{1, 5}"},
      {"{1u, 12u}", 5, "{1u, 5u}"},
      {"{1, 0xFFUL}", 1, "{1, 0x01UL}"},
      {"{1, 5_u8}", 9, "{1, 9_u8}"},
      {"{1, 5u8}", 9, "{1, 9u8}"},
      {"{1, -0}", 5, "{1, 5}"},
      {"#define o 0\n#define W 1\n{o, W, 2}", 0, "#define o 0\n#define W 1\n{o, o, 2}"},
      {"#define o 0\n#define W 1\n{o, W, 2}", 5, "#define o 0\n#define W 1\n{o, 5, 2}"},
      {"#define o 0\n#define W 1\n{o, 9, W}", 1, "#define o 0\n#define W 1\n{o, W, W}"},
      {"#define o 0\n#define W 1\n{0x01, W, o}", 7, "#define o 0\n#define W 1\n{0x01, 0x07, o}"},
      // A name the table does not use is not brought in: numbers stay numbers.
      {"#define MAP_WIDTH 16\n{1, 2}", 16, "#define MAP_WIDTH 16\n{1, 16}"},
  };
  for (const NotationCase& c : cases) {
    const SourceTextReading read = Read(QByteArray(c.text));
    ASSERT_TRUE(read.source) << c.text;
    CellBlock changed = read.reading.block;
    changed.Set(1, 0, 0, static_cast<uint8_t>(c.code));
    EXPECT_EQ(read.source->WriteBlock(changed), QByteArray(c.written)) << c.text;
  }
}

// A name goes only where it has the value: after its #define, before an #undef of it.
TEST(SourceTemplate, WritesANameOnlyWhereItHasItsValue) {
  struct Case {
    int x, y, code;
    const char* written;
  };
  const QByteArray text = "{5, 6,\n#define o 0\n o, W,\n#undef o\n 8, 9}\n";
  const QByteArray defined = "#define W 1\n" + text;
  const Case cases[] = {
      {0, 0, 0, "#define W 1\n{0, 6,\n#define o 0\n o, W,\n#undef o\n 8, 9}\n"},
      {1, 1, 0, "#define W 1\n{5, 6,\n#define o 0\n o, o,\n#undef o\n 8, 9}\n"},
      {1, 2, 0, "#define W 1\n{5, 6,\n#define o 0\n o, W,\n#undef o\n 8, 0}\n"},
      {1, 0, 1, "#define W 1\n{5, W,\n#define o 0\n o, W,\n#undef o\n 8, 9}\n"},
  };
  const SourceTextReading read = Read(defined);
  ASSERT_TRUE(read.source) << BlockTextMessage(read.reading).toStdString();
  for (const Case& c : cases) {
    CellBlock changed = read.reading.block;
    changed.Set(c.x, c.y, 0, static_cast<uint8_t>(c.code));
    const QByteArray written = read.source->WriteBlock(changed);
    EXPECT_EQ(written, QByteArray(c.written));
    EXPECT_EQ(ReadBlockText(QByteArrayView(written)).block, changed) << c.written;
  }
}

TEST(SourceTemplate, WritesNothingForABlockOfAnotherSize) {
  const SourceTextReading read = Read("{1, 2}\n{3, 4}\n");
  ASSERT_TRUE(read.source);
  EXPECT_TRUE(read.source->WriteBlock(CellBlock(2, 1, 1)).isNull());
  EXPECT_TRUE(read.source->WriteBlock(CellBlock(1, 2, 2)).isNull());
}

// The memory of Paste: the text comes back only for a Copy of exactly the place its block went.
TEST(PastedTextMemory, GivesTheTextBackForExactlyThePlaceItsBlockWent) {
  const QByteArray text = "level = [\n  [1, 2],\n  [3, 4],\n]\n";
  const SourceTextReading read = Read(text);
  ASSERT_TRUE(read.source);
  const CellBlock& block = read.reading.block;
  PastedTextMemory memory;
  memory.Pasted(read.source);
  EXPECT_FALSE(memory.TextFor(block, {3, 4, 2, 2}, 2, 1)) << "not written yet";
  memory.Placed(block, {3, 4}, 2);
  EXPECT_EQ(memory.TextFor(block, {3, 4, 2, 2}, 2, 1), text);
  CellBlock changed = block;
  changed.Set(0, 1, 0, 9);
  EXPECT_EQ(memory.TextFor(changed, {3, 4, 2, 2}, 2, 1),
            QByteArray("level = [\n  [1, 2],\n  [9, 4],\n]\n"));

  struct Elsewhere {
    const char* name;
    CellRect area;
    int first_layer;
  };
  for (const Elsewhere& c :
       {Elsewhere{"another cell", {3, 5, 2, 2}, 2}, Elsewhere{"more cells", {3, 4, 3, 2}, 2},
        Elsewhere{"fewer cells", {3, 4, 2, 1}, 2}, Elsewhere{"another layer", {3, 4, 2, 2}, 1}}) {
    const CellBlock copied(c.area.width, c.area.height, 1,
                           std::vector<uint8_t>(static_cast<size_t>(c.area.Area()), 1));
    EXPECT_FALSE(memory.TextFor(copied, c.area, c.first_layer, 1)) << c.name;
  }
  const CellBlock two_layers(2, 2, 2, std::vector<uint8_t>(8, 1));
  EXPECT_FALSE(memory.TextFor(two_layers, {3, 4, 2, 2}, 2, 2)) << "more layers";

  // A block of our own type placed elsewhere leaves the remembered place.
  memory.Pasted(nullptr);
  memory.Placed(block, {1, 1}, 1);
  EXPECT_EQ(memory.TextFor(block, {3, 4, 2, 2}, 2, 1), text);
  // The last placement of the text's own block moves it; a turned block is not the text's.
  memory.Pasted(read.source);
  memory.Placed(CellBlock(2, 1, 1, {1, 2}), {5, 5}, 1);
  EXPECT_FALSE(memory.TextFor(block, {3, 4, 2, 2}, 2, 1)) << "a new paste of the text";
  memory.Placed(block, {5, 5}, 1);
  EXPECT_EQ(memory.TextFor(block, {5, 5, 2, 2}, 1, 1), text);
  memory.Forget();
  EXPECT_FALSE(memory.TextFor(block, {5, 5, 2, 2}, 1, 1));
}

}  // namespace
}  // namespace kletko::testing
