// Levels written as rows of characters: a list of quoted strings of one length reads as a block
// of the characters' codes, and a changed cell goes back as a character (or the language's
// escape) into its string, the rest of the text byte for byte.
#include <gtest/gtest.h>

#include <QByteArrayList>
#include <string>
#include <vector>

#include "block_text_reader.h"
#include "compiled_c.h"
#include "source_fixtures.h"
#include "source_lexer.h"
#include "source_tables.h"
#include "source_template.h"
#include "source_text_memory.h"

namespace kletko::testing {
namespace {

// 1 << 24 = 16777216, the same 16 MB limit as for clipboard text.
constexpr qsizetype kLimit = qsizetype{1} << 24;

// Width comes from the first row, and all rows are taken as equal in length. An empty list gives a
// 0 x 0 block of one layer.
CellBlock BlockOfRows(const std::vector<std::string>& rows) {
  const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  std::vector<uint8_t> codes;
  for (const std::string& row : rows)
    codes.insert(codes.end(), row.begin(), row.end());
  return CellBlock(width, static_cast<int>(rows.size()), 1, std::move(codes));
}

// Shows a block in failure messages as "width x height:" followed by each row as its characters.
std::string Describe(const CellBlock& block) {
  std::string out = std::to_string(block.Width()) + " x " + std::to_string(block.Height()) + ":";
  for (int y = 0; y < block.Height(); ++y) {
    out += "\n  ";
    for (int x = 0; x < block.Width(); ++x)
      out.push_back(static_cast<char>(block.At(x, y, 0)));
  }
  return out;
}

// One text, the rows it must read as, one cell change, and the line fragment that change must
// alter.
struct RowsFixture {
  const char* name;
  QByteArray text;
  std::vector<std::string> rows;  // the block, each row as its characters
  int x;                          // a cell changed to `code`
  int y;
  char code;
  // `before` must occur exactly once in the text, as checked at 862, so the replace touches only
  // the changed line. The Go case spans two lines because its first row appears twice.
  const char* before;  // the line of that cell before and after
  const char* after;
};

const std::vector<RowsFixture>& Fixtures() {
  // Where a text holds several lists, the expected rows are those of the largest: level1 rather
  // than level2, level rather than names or doors. Each change is written with the string's own
  // quoting: ' escaped in single-quoted JavaScript, " plain in single-quoted Python, a doubled
  // backslash in C, \$ in Kotlin, \" in Go, and no escape in a C# verbatim string.
  static const std::vector<RowsFixture> fixtures = {
      {"Python list of a Sokoban level",
       "# Level 1: the warehouse\n"
       "LEVEL = [\n"
       "    \"  #####\",\n"
       "    \"###...#\",\n"
       "    \"#.$@$.#\",  # the player starts between two boxes\n"
       "    \"#######\",\n"
       "]\n"
       "\n"
       "def load():\n"
       "    return [list(row) for row in LEVEL]\n",
       {"  #####", "###...#", "#.$@$.#", "#######"},
       3,
       2,
       '.',
       "    \"#.$@$.#\",  # the player",
       "    \"#.$.$.#\",  # the player"},
      {"Python tuple in single quotes with escaped quotes",
       "maze = (\n  '#\\'#.#',\n  '#...#',\n  '#####',\n)\n",
       {"#'#.#", "#...#", "#####"},
       3,
       1,
       '"',
       "  '#...#',",
       "  '#..\"#',"},
      {"Python list with comments after the rows, a number after the list",
       "level_map = [\n'  X  ', #Row 0\n'XXXXX'] #Row 1\ntile_size = 64\n",
       {"  X  ", "XXXXX"},
       0,
       1,
       ' ',
       "'XXXXX'] #Row 1",
       "' XXXX'] #Row 1"},
      {"Python rows made lists of characters, one level of two",
       "'''\nb - block, p - player, 0 - floor\n'''\n"
       "level1 = [\n"
       "    list(\"bbbbbb\"),\n"
       "    list(\"b0p00b\"),\n"
       "    list(\"bbbbbb\")\n"
       "]\n"
       "\n"
       "level2 = [\n"
       "    list(\"bbb\"),\n"
       "    list(\"bpb\"),\n"
       "]\n",
       {"bbbbbb", "b0p00b", "bbbbbb"},
       3,
       1,
       'n',
       "    list(\"b0p00b\"),",
       "    list(\"b0pn0b\"),"},
      {"JavaScript array of a platformer level",
       "// tiles: # wall, = ledge, o coin, P player\n"
       "export const level = [\n"
       "  '##########',\n"
       "  '#   o    #',\n"
       "  '#  ====  #',\n"
       "  '#P       #',\n"
       "  '##########',\n"
       "];\n",
       {"##########", "#   o    #", "#  ====  #", "#P       #", "##########"},
       5,
       1,
       '\'',
       "  '#   o    #',",
       "  '#   o\\'   #',"},
      {"C array of const char pointers with a backslash",
       "/* map.h */\n"
       "#pragma once\n"
       "\n"
       "static const char *map_rows[] = {\n"
       "    \"########\",\n"
       "    \"#..\\\\...#\",\n"
       "    \"#@.....#\",\n"
       "    \"########\"\n"
       "};\n",
       {"########", "#..\\...#", "#@.....#", "########"},
       2,
       2,
       '\\',
       "    \"#@.....#\",",
       "    \"#@\\\\....#\","},
      {"C rows of a puzzle level sized by its #defines, digits among the characters",
       "#define LEVEL 3\n"
       "#define X 6\n"
       "#define Y 3\n"
       "const char level[Y][X+1] = {\n"
       "\"######\",\n"
       "\"#2 >1#\",\n"
       "\"######\",\n"
       "};\n",
       {"######", "#2 >1#", "######"},
       2,
       1,
       '3',
       "\"#2 >1#\",",
       "\"#23>1#\","},
      {"Lua levels returned as a table of tables",
       "-- each string is a row of the screen\n"
       "return {\n"
       "  {\"#  ##\",\n"
       "   \"#   #\",\n"
       "   \"#####\"}\n"
       "}\n",
       {"#  ##", "#   #", "#####"},
       1,
       0,
       '#',
       "  {\"#  ##\",",
       "  {\"## ##\","},
      {"Lua table of a Love2D map",
       "-- map of the first room\n"
       "local map = {\n"
       "  \"xxxxxx\",\n"
       "  \"x....x\",\n"
       "  \"x..k.x\",\n"
       "  \"xxxxxx\",\n"
       "}\n"
       "return map\n",
       {"xxxxxx", "x....x", "x..k.x", "xxxxxx"},
       1,
       1,
       'd',
       "  \"x....x\",",
       "  \"xd...x\","},
      {"Go slice of strings",
       "package game\n"
       "\n"
       "var level = []string{\n"
       "\t\"#####\",\n"
       "\t\"#.@.#\",\n"
       "\t\"#####\",\n"
       "}\n",
       {"#####", "#.@.#", "#####"},
       2,
       0,
       '"',
       "\t\"#####\",\n\t\"#.@",
       "\t\"##\\\"##\",\n\t\"#.@"},
      {"Rust slice of string slices",
       "pub const LEVEL: &[&str] = &[\n"
       "    \"#####\",\n"
       "    \"#.@.#\",\n"
       "    \"#####\",\n"
       "];\n",
       {"#####", "#.@.#", "#####"},
       1,
       1,
       ' ',
       "    \"#.@.#\",",
       "    \"# @.#\","},
      {"C# array of strings",
       "public static class Levels\n"
       "{\n"
       "    public static readonly string[] First =\n"
       "    {\n"
       "        \"WWWW\",\n"
       "        \"W..W\",\n"
       "        \"WWWW\",\n"
       "    };\n"
       "}\n",
       {"WWWW", "W..W", "WWWW"},
       2,
       1,
       'G',
       "        \"W..W\",",
       "        \"W.GW\","},
      {"Kotlin list of the largest of three lists, beside names and a one-line list",
       "val names = listOf(\"ab\", \"cd\")\n"
       "val level = listOf(\n"
       "    \"#$#.\",\n"
       "    \"#..#\",\n"
       "    \"####\",\n"
       ")\n"
       "val doors = arrayOf(\"Aa\", \"Bb\", \"Cc\")\n",
       {"#$#.", "#..#", "####"},
       1,
       1,
       '$',
       "    \"#..#\",",
       "    \"#\\$.#\","},
      {"C# verbatim strings with a backslash of their own",
       "var rows = new[] {\n  @\"#\\#\",\n  @\"#.#\",\n};\n",
       {"#\\#", "#.#"},
       1,
       1,
       '@',
       "  @\"#.#\",",
       "  @\"#@#\","},
      {"a pasted selection of rows without their brackets",
       "    \"#..@#\",\n"
       "    \"#...#\",\n"
       "    \"#####\",\n",
       {"#..@#", "#...#", "#####"},
       0,
       1,
       '.',
       "    \"#...#\",",
       "    \"....#\","},
      {"a pasted selection of rows with the bracket that closes them",
       "  \"+--+\",\n"
       "  \"|  |\",\n"
       "  \"+--+\"\n"
       "};\n",
       {"+--+", "|  |", "+--+"},
       1,
       1,
       '*',
       "  \"|  |\",",
       "  \"|* |\","},
      {"CR LF lines with escapes of control codes in Python",
       "DATA = [\r\n    \"ab\\x01\",\r\n    \"\\tcd\",\r\n]\r\n",
       {"ab\x01", "\tcd"},
       2,
       1,
       'e',
       "    \"\\tcd\",\r",
       "    \"\\tce\",\r"},
  };
  return fixtures;
}

TEST(CharacterRows, FixturesReadWriteBackAndChangeOneLine) {
  for (const RowsFixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    // The same limit as for the clipboard, so the size check cannot decide here.
    const SourceTextReading read = ReadSourceText(f.text, kLimit);
    ASSERT_EQ(read.reading.problem, BlockTextProblem::None)
        << BlockTextMessage(read.reading).toStdString();
    const CellBlock expected = BlockOfRows(f.rows);
    EXPECT_EQ(read.reading.block.Codes(), expected.Codes()) << Describe(read.reading.block);
    EXPECT_EQ(read.reading.block.Width(), expected.Width());
    EXPECT_EQ(read.reading.block.Height(), expected.Height());
    ASSERT_TRUE(read.source);
    // With nothing changed, the text is written back byte for byte.
    EXPECT_EQ(read.source->WriteBlock(read.reading.block), f.text);

    CellBlock changed = read.reading.block;
    changed.Set(f.x, f.y, 0, static_cast<uint8_t>(f.code));
    // Every fixture change can be written.
    EXPECT_EQ(read.source->FirstUnwritable(changed), std::nullopt);
    const QByteArray written = read.source->WriteBlock(changed);
    QByteArray expected_text = f.text;
    ASSERT_EQ(f.text.count(f.before), 1);
    expected_text.replace(f.before, f.after);
    EXPECT_EQ(written, expected_text);
    // Only one line of the text differs after the change.
    EXPECT_EQ(DifferentLines(f.text, written).size(), 1u);
    // Reading the written text again gives the changed codes, so writer and reader agree.
    const SourceTextReading again = ReadSourceText(written, kLimit);
    ASSERT_EQ(again.reading.problem, BlockTextProblem::None);
    EXPECT_EQ(again.reading.block.Codes(), changed.Codes()) << Describe(again.reading.block);
  }
}

// Every cell of every fixture set to codes that strings treat specially (quotes, backslashes,
// digits that an escape before them could take in, codes without a character): either it is
// named as unwritable, or the written text reads as exactly the changed block.
TEST(CharacterRows, EveryCodeWrittenReadsBackOrIsNamedUnwritable) {
  // Codes that need care inside strings: NUL and other control codes, both quotes, backslash,
  // digits and hexadecimal letters that an escape before them could take in, x, $, {, space, DEL
  // and codes above 127.
  const uint8_t codes[] = {0,   7,   0x1F, '"', '\'', '\\', '0',  '7',  '9', 'a',
                           'F', 'x', '$',  '{', ' ',  0x7F, 0x80, 0xC8, 0xFF};
  std::vector<QByteArray> texts;
  for (const RowsFixture& f : Fixtures())
    texts.push_back(f.text);
  // Texts whose strings already mix escapes of several kinds in C, Lua, JSON and C#.
  texts.push_back("const char *m[] = {\n  \"\\x1\\12\\0a\",\n  \"bcde\",\n};\n");
  texts.push_back("local m = {\n  \"\\1\\x41\\65\",\n  \"bcd\",\n}\n");
  texts.push_back("{\"m\": [\n  \"\\u0041\\n\\\"\",\n  \"bcd\"\n]}\n");
  texts.push_back("string[] m = {\n  \"\\x1\\u0041b\",\n  \"bcd\",\n};\n");
  for (const QByteArray& text : texts) {
    SCOPED_TRACE(text.toStdString());
    const SourceTextReading read = ReadSourceText(text, kLimit);
    ASSERT_EQ(read.reading.problem, BlockTextProblem::None)
        << BlockTextMessage(read.reading).toStdString();
    const CellBlock& block = read.reading.block;
    // Each cell in turn, by row-major index (x = i % width, y = i / width), gets each code alone
    // on a fresh copy of the block.
    for (size_t i = 0; i < block.Codes().size(); ++i) {
      for (const uint8_t code : codes) {
        CellBlock changed = block;
        const int x = static_cast<int>(i) % block.Width();
        const int y = static_cast<int>(i) / block.Width();
        changed.Set(x, y, 0, code);
        // An unwritable change is skipped; any change that is written must read back exactly.
        if (read.source->FirstUnwritable(changed))
          continue;
        const QByteArray written = read.source->WriteBlock(changed);
        const SourceTextReading again = ReadSourceText(written, kLimit);
        ASSERT_EQ(again.reading.problem, BlockTextProblem::None) << written.toStdString();
        ASSERT_EQ(again.reading.block.Codes(), changed.Codes())
            << "cell " << i << " code " << int{code} << "\n"
            << written.toStdString();
      }
    }
  }
}

// A code without a printable character, written where the table's strings already use escapes:
// each language's escape of fixed length, so that a digit after it stays a character of its own.
TEST(CharacterRows, WritesControlCodesAsTheEscapesOfTheLanguage) {
  struct Case {
    const char* name;
    QByteArray text;
    QByteArray written;  // with the cells 1 and 2 of the first row set to 7 and 0xC8
  };
  const Case cases[] = {
      {"Python", "r = [\n  '\\x01ab',\n  'cd2',\n]\n",
       "r = [\n  '\\x01\\x07\\xc8',\n  'cd2',\n]\n"},
      {"JavaScript", "const r = [\n  \"\\tab\",\n  \"cd2\",\n];\n",
       "const r = [\n  \"\\t\\x07\\xc8\",\n  \"cd2\",\n];\n"},
      {"C", "const char *r[] = {\n  \"\\1ab\",\n  \"cd2\",\n};\n",
       "const char *r[] = {\n  \"\\1\\007\\310\",\n  \"cd2\",\n};\n"},
      {"Lua", "local r = {\n  \"\\1ab\",\n  \"cd2\",\n}\n",
       "local r = {\n  \"\\1\\007\\200\",\n  \"cd2\",\n}\n"},
      {"C#", "string[] r = {\n  \"\\tab\",\n  \"cd2\",\n};\n",
       "string[] r = {\n  \"\\t\\u0007\\u00c8\",\n  \"cd2\",\n};\n"},
      {"JavaScript whose comment names a char",
       "// one char a tile\nconst r = [\n  '\\tab',\n  'cd2',\n];\n",
       "// one char a tile\nconst r = [\n  '\\t\\x07\\xc8',\n  'cd2',\n];\n"},
      {"JSON", "{\"name\": \"cave\", \"rows\": [\n  \"\\tab\",\n  \"cd2\"\n]}\n",
       "{\"name\": \"cave\", \"rows\": [\n  \"\\t\\u0007\\u00c8\",\n  \"cd2\"\n]}\n"},
      {"Go", "var r = []string{\n\t\"\\tab\",\n\t\"cd2\",\n}\n",
       "var r = []string{\n\t\"\\t\\x07\\xc8\",\n\t\"cd2\",\n}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SourceTextReading read = ReadSourceText(c.text, kLimit);
    ASSERT_EQ(read.reading.problem, BlockTextProblem::None)
        << BlockTextMessage(read.reading).toStdString();
    ASSERT_EQ(read.reading.block.Width(), 3);
    CellBlock changed = read.reading.block;
    changed.Set(1, 0, 0, 7);
    changed.Set(2, 0, 0, 0xC8);
    // Both codes are writable, because the strings already use escapes.
    EXPECT_EQ(read.source->FirstUnwritable(changed), std::nullopt);
    EXPECT_EQ(read.source->WriteBlock(changed), c.written);
    const SourceTextReading again = ReadSourceText(c.written, kLimit);
    ASSERT_EQ(again.reading.problem, BlockTextProblem::None);
    EXPECT_EQ(again.reading.block.Codes(), changed.Codes());
  }
}

// The block's codes as bytes, for comparing with what the compiled program prints.
QByteArray BytesOf(const CellBlock& block) {
  return QByteArray(reinterpret_cast<const char*>(block.Codes().data()),
                    static_cast<qsizetype>(block.Codes().size()));
}

// The rows of a C text's array `rows` of `height` strings of `width` characters, as its
// compiler reads them.
::testing::AssertionResult CompiledRows(const QByteArray& text, int width, int height,
                                        QByteArray& bytes) {
  return CompiledOutput(text + "\n#include <stdio.h>\nint main(void) {\n  for (int i = 0; i < " +
                            QByteArray::number(height) + "; ++i)\n    fwrite(rows[i], 1, " +
                            QByteArray::number(width) + ", stdout);\n  return 0;\n}\n",
                        {QStringLiteral("-std=c99")}, bytes);
}

// The C compiler reads a C table of strings with escapes as it is read, and every code written
// into it, with digits and hexadecimal letters after the escapes, as it was written.
TEST(CharacterRows, CStringsCompileToTheCodesWritten) {
  // Without a C compiler there is no reference reading, so the test is skipped.
  if (CCompiler().isEmpty())
    GTEST_SKIP() << "no C compiler on this machine";
  // Each row reads as 6 cells. In C an octal escape takes at most three digits, so \0017 is \001
  // and then the character 7, while a hexadecimal escape goes on through every hexadecimal digit
  // after it.
  const QByteArray text =
      "static const char *rows[] = {\n"
      "    \"#\\x01.\\\\\\\"a\",\n"
      "    \"\\0017..\\t9\",\n"
      "    \"\\177\\r\\n.b.\",\n"
      "};\n";
  const SourceTextReading read = ReadSourceText(text, kLimit);
  ASSERT_EQ(read.reading.problem, BlockTextProblem::None)
      << BlockTextMessage(read.reading).toStdString();
  ASSERT_EQ(read.reading.block.Width(), 6) << Describe(read.reading.block);
  QByteArray compiled;
  ASSERT_TRUE(CompiledRows(text, 6, 3, compiled));
  EXPECT_EQ(compiled, BytesOf(read.reading.block));

  CellBlock changed = read.reading.block;
  // The literal is split so that each \x escape in this C++ source ends where meant: "\x077F"
  // would be read as a single escape. The NUL in the middle does not matter, because only indexes
  // 0 to 11 are read.
  const char* const codes =
      "\x07"
      "7F\"\\\x01"
      "\xc8"
      "a"
      "\x00"
      "0"
      "\x1f"
      "\xff";
  // Indexes 0 to 11 fill rows 1 and 2 with x = i % 6.
  for (int i = 0; i < 12; ++i)
    changed.Set(i % 6, 1 + i / 6, 0, static_cast<uint8_t>(codes[i]));
  // Code 0 is a cell that does not take the \x01 escape's place.
  changed.Set(2, 0, 0, 0);  // after \x01, which would take a hexadecimal digit in: not one here
  ASSERT_EQ(read.source->FirstUnwritable(changed), std::nullopt);
  const QByteArray written = read.source->WriteBlock(changed);
  // The compiler must read the written text as exactly the changed codes.
  ASSERT_TRUE(CompiledRows(written, 6, 3, compiled)) << written.toStdString();
  EXPECT_EQ(compiled, BytesOf(changed)) << written.toStdString();
  const SourceTextReading again = ReadSourceText(written, kLimit);
  EXPECT_EQ(again.reading.block.Codes(), changed.Codes());
}

// What cannot be written: a code without a character where the strings use no escapes, a
// hexadecimal digit right after C's `\x01` (the escape would take it in). The first such cell
// is named, and the text keeps that cell's old character.
TEST(CharacterRows, NamesTheFirstCellItsStringCannotWrite) {
  // Python strings with no escapes at all, so a code without a printable character cannot be
  // written in them.
  const QByteArray plain = "level = [\n  '#..#',\n  '#..#',\n]\n";
  const SourceTextReading read = ReadSourceText(plain, kLimit);
  ASSERT_EQ(read.reading.problem, BlockTextProblem::None);
  CellBlock changed = read.reading.block;
  changed.Set(3, 0, 0, '@');
  changed.Set(1, 1, 0, 0x07);
  changed.Set(2, 1, 0, 0xE9);
  // Cells are named by row-major index: (1, 1) in 4-wide rows is 1 * 4 + 1 = 5, the 7. The '@' at
  // index 3 is writable, and 0xE9 at index 6 is not named because only the first is.
  EXPECT_EQ(read.source->FirstUnwritable(changed), std::optional<size_t>(5));
  // The writable '@' is written, and both unwritable cells keep their old '.'.
  EXPECT_EQ(read.source->WriteBlock(changed), QByteArray("level = [\n  '#..@',\n  '#..#',\n]\n"));

  const QByteArray c_text = "const char *m[] = {\n  \"#\\x01.#\",\n  \"#..#\",\n};\n";
  const SourceTextReading c_read = ReadSourceText(c_text, kLimit);
  ASSERT_EQ(c_read.reading.problem, BlockTextProblem::None);
  CellBlock c_changed = c_read.reading.block;
  c_changed.Set(2, 0, 0, 'B');
  // Cell 2 follows \x01, and B is a hexadecimal digit, so cell 2 is named. G is not one, so it can
  // be written.
  EXPECT_EQ(c_read.source->FirstUnwritable(c_changed), std::optional<size_t>(2));
  c_changed.Set(2, 0, 0, 'G');
  EXPECT_EQ(c_read.source->FirstUnwritable(c_changed), std::nullopt);

  // A letter after Kotlin's `$` would make it a template.
  const SourceTextReading kotlin =
      ReadSourceText("val m = listOf(\n  \"#$..\",\n  \"#..#\",\n)\n", kLimit);
  ASSERT_EQ(kotlin.reading.problem, BlockTextProblem::None);
  CellBlock kotlin_changed = kotlin.reading.block;
  kotlin_changed.Set(2, 0, 0, 'x');
  // Cell 2 follows the $ at cell 1.
  EXPECT_EQ(kotlin.source->FirstUnwritable(kotlin_changed), std::optional<size_t>(2));
  kotlin_changed.Set(2, 0, 0, '-');
  EXPECT_EQ(kotlin.source->FirstUnwritable(kotlin_changed), std::nullopt);

  // A raw string writes neither its quote nor escapes.
  const SourceTextReading raw = ReadSourceText("m = [\n  r'\\..',\n  r'...',\n]\n", kLimit);
  ASSERT_EQ(raw.reading.problem, BlockTextProblem::None);
  // In a raw string the backslash is a character of its own, read as its own code.
  EXPECT_EQ(raw.reading.block.At(0, 0, 0), '\\');
  CellBlock raw_changed = raw.reading.block;
  raw_changed.Set(1, 1, 0, '\'');
  // The quote cannot be written at (1, 1), index 1 * 3 + 1 = 4.
  EXPECT_EQ(raw.source->FirstUnwritable(raw_changed), std::optional<size_t>(4));

  // Copy back of a pasted block gives no wrong text: the plain form stands in for it.
  PastedTextMemory memory;
  memory.Pasted(read.source);
  memory.Placed(read.reading.block, CellPosition{1, 1}, 1);
  const CellRect area{1, 1, 4, 2};
  // After the paste and its placement at (1, 1), the unchanged block over that area still has a
  // source-form text.
  ASSERT_TRUE(memory.TextFor(read.reading.block, area, 1, 1));
  // The block changed above holds unwritable cells, so it gets no source-form text.
  EXPECT_EQ(memory.TextFor(changed, area, 1, 1), std::nullopt);
}

TEST(CharacterRows, RefusesRaggedStringsAndCharactersOutsideAscii) {
  struct Case {
    const char* name;
    QByteArray text;
    BlockTextProblem problem;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"the first string shorter than the longest",
       "level = [\n  \"####\",\n  \"#..\",\n  \"#.....#\",\n  \"#\",\n]\n",
       BlockTextProblem::RaggedString, 2,
       "Строка 2: строка «####» короче самой длинной: в ней 4 знака, а в строке 4 их 7."},
      {"a character of another script", "level = [\n  \"####\",\n  \"#ж.#\",\n]\n",
       BlockTextProblem::NotAscii, 3,
       "Строка 3: «ж» — не знак ASCII, а клетки строк уровня — коды знаков ASCII."},
      {"an escape beyond 255", "level = [\n  \"##\",\n  \"\\u0416#\",\n]\n",
       BlockTextProblem::NotAscii, 3,
       "Строка 3: «\\u0416» — не знак ASCII, а клетки строк уровня — коды знаков ASCII."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SourceTextReading read = ReadSourceText(c.text, kLimit);
    EXPECT_EQ(read.reading.problem, c.problem);
    EXPECT_EQ(read.reading.line, c.line);
    EXPECT_EQ(BlockTextMessage(read.reading),
              QString::fromUtf8("Из буфера обмена нельзя вставить таблицу чисел.\n") +
                  QString::fromUtf8(c.message));
    // A refused text has no source to write back into.
    EXPECT_FALSE(read.source);
  }
}

// The reading a text had before strings were read as rows: its early refusal, or its tables'.
BlockTextReading TableReading(const QByteArray& text) {
  // The reading without strings taken as rows: the early refusal if there is one, otherwise the
  // lexed text's tables.
  const std::string_view view(text.constData(), static_cast<size_t>(text.size()));
  if (std::optional<BlockTextReading> early = RefuseBlockTextEarly(view, kLimit))
    return *early;
  SourceTokens lexed = LexSource(view);
  return ReadSourceTables(view, lexed, false);
}

TEST(CharacterRows, TextsThatAreNoListsOfStringsKeepTheirReading) {
  // None of these is a list of equal-length strings meant as rows: code with strings in calls, a
  // map, a single row, a one-line list of names, character literals, format strings, CSV fields,
  // C++ raw strings and a string left open. Each must read exactly as the table reading does.
  const QByteArray texts[] = {
      "#include <stdio.h>\nint main(void) {\n  printf(\"%d %s\\n\", 42, \"ok\");\n"
      "  puts(\"done\");\n  return 0;\n}\n",
      "tiles = {\n  \"wall\": \"#\",\n  \"floor\": \".\",\n}\n",
      "level = [\"#..@#\"]\n",
      "title = \"Cave\"\nprint(\"ab\", \"cd\")\n",
      "names = [\"alice\", \"bob\", \"carol\"]\n",
      "char row[] = {'#', '.', '#'};\n",
      "int m[] = {1, 2, 3};\nconst char *s[] = {\"ab\", \"cd\"};\n",
      "level = [\n  f\"#{a}#\",\n  f\"#{b}#\",\n]\n",
      // Quoted fields of CSV, several a line; a column of quoted values.
      "\"ab\",\"cd\"\n\"ef\",\"gh\"\n",
      "\"1\"\n\"2\"\n\"3\"\n",
      // A table of numbers refused, beside a list of names on one line: the table's refusal.
      "KEYS = [\"up\", \"dn\"]\nSPEEDS = [1, 2 + 3]\n",
      // A table of numbers refused, beside strings of several lengths: the table's refusal.
      "int m[] = {1, 2 + 3};\nconst char *msg[] = {\n  \"Game over\",\n  \"You win!\",\n};\n",
      // C++'s raw strings, whose parentheses are no characters of them.
      "const char *m[] = {\n  R\"(#..#)\",\n  R\"(#..#)\",\n};\n",
      // A string left open, its last quote escaped.
      "m = [\n  \"ab\\\"\n  \"cd\",\n]\n",
  };
  for (const QByteArray& text : texts) {
    SCOPED_TRACE(text.toStdString());
    const BlockTextReading expected = TableReading(text);
    const SourceTextReading read = ReadSourceText(text, kLimit);
    EXPECT_EQ(read.reading.problem, expected.problem);
    EXPECT_EQ(read.reading.line, expected.line);
    // The problem, the line and the codes must all match, so the string reading changes nothing
    // for such texts.
    EXPECT_EQ(read.reading.block.Codes(), expected.block.Codes());
  }
}

}  // namespace
}  // namespace kletko::testing
