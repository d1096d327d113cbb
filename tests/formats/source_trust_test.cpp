// Reading program source as its compiler reads it: the rows a programmer selects, octal
// numbers, the branches of #if, Lua's long strings, names defined after their use, and the
// true reason of a text that cannot be read.
#include <gtest/gtest.h>

#include <QStringEncoder>

#include "block_text_reader.h"
#include "compiled_c.h"
#include "source_fixtures.h"
#include "source_template.h"

namespace kletko::testing {
namespace {

// text is a QByteArray, so a case can hold raw bytes such as a byte order mark.
struct ReadCase {
  const char* name;
  QByteArray text;
  int width, height, layers;
  std::vector<uint8_t> codes;
};

// ASSERT inside a void helper returns only from the helper, so the caller's loop still checks
// every later case.
void ExpectReads(const ReadCase& c) {
  const BlockTextReading reading = ReadBlockText(QByteArrayView(c.text));
  ASSERT_EQ(reading.problem, BlockTextProblem::None)
      << c.name << ": " << BlockTextMessage(reading).toStdString();
  EXPECT_EQ(reading.block.Width(), c.width) << c.name;
  EXPECT_EQ(reading.block.Height(), c.height) << c.name;
  EXPECT_EQ(reading.block.LayerCount(), c.layers) << c.name;
  EXPECT_EQ(reading.block.Codes(), c.codes) << c.name;
}

// Rows cut out of a declaration, with trailing commas, a closing ';' or comments between them,
// still make one table. A blank line or a separate declaration starts the next layer, as do the
// inner tables of a 3D array.
TEST(SourceTrust, SelectedRowsJoinedByCommasAreOneTable) {
  const ReadCase cases[] = {
      {"TwoCRows", "{ 1, 2, 0x03 },\n{ 4, 5, 6 };", 3, 2, 1, {1, 2, 3, 4, 5, 6}},
      {"FourRows",
       "  {1, 2},\n  {3, 4},\n  {5, 6},\n  {7, 8},\n",
       2,
       4,
       1,
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {"PythonTuples", "    (1, 2),\n    (3, 4),\n", 2, 2, 1, {1, 2, 3, 4}},
      {"JavaScriptRows", "[1, 2],\n[3, 4]", 2, 2, 1, {1, 2, 3, 4}},
      {"RowsOnOneLine", "{1, 2}, {3, 4},", 2, 2, 1, {1, 2, 3, 4}},
      {"CommentsBetween", "{1, 2}, // row 0\n/* row 1 */ {3, 4}", 2, 2, 1, {1, 2, 3, 4}},
      {"BlankLineParts", "{1, 2},\n{3, 4}\n\n{5, 6},\n{7, 8}", 2, 2, 2, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"LayersOfA3DArray",
       "{{1, 2}, {3, 4}},\n{{5, 6}, {7, 8}},",
       2,
       2,
       2,
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {"DeclarationsApart",
       "u8 a[1][2] = {{1, 2}};\nu8 b[1][2] = {{3, 4}};",
       2,
       1,
       2,
       {1, 2, 3, 4}},
  };
  for (const ReadCase& c : cases)
    ExpectReads(c);
}

// A leading 0 means octal only where the language says so. In C and Java, 010 is 8, 017 is 15, and
// 0377 is 3*64 + 7*8 + 7 = 255. Rust, C#, Lua and bare rows read 010 as 10. A comment beginning
// with "let" does not make C text read as Rust.
TEST(SourceTrust, ReadsNumbersAsTheirLanguageDoes) {
  const ReadCase cases[] = {
      {"COctal", "const unsigned char m[] = {010, 011, 0, 00, 0377};", 5, 1, 1, {8, 9, 0, 0, 255}},
      {"JavaOctal", "static final int[] M = {010, 017};", 2, 1, 1, {8, 15}},
      {"RustDecimal", "let m = [010, 011];", 2, 1, 1, {10, 11}},
      {"CSharpDecimal", "byte[,] m = {{010, 011}};", 2, 1, 1, {10, 11}},
      {"LuaDecimal", "local m = {010, 011}", 2, 1, 1, {10, 11}},
      {"PlainRowsDecimal", "010, 011\n001, 002\n", 2, 2, 1, {10, 11, 1, 2}},
      {"ProseIsNoRust", "// let the player walk\nint m[] = {010};", 1, 1, 1, {8}},
      {"DefineOctal", "#define W 010\nint m[] = {W};", 1, 1, 1, {8}},
  };
  for (const ReadCase& c : cases)
    ExpectReads(c);
}

// #if 0 drops a whole table or a single row, and an undefined #ifdef takes #else. In ElifChain
// LEVEL is 2, so the second branch gives {2, 2}. An undefined name is 0 in #if, so VERSION > 1
// fails. Python comments that look like directives, and a lone #endif, hide nothing.
TEST(SourceTrust, FollowsConditionalsAsThePreprocessorDoes) {
  const ReadCase cases[] = {
      {"IfZeroTable",
       "#if 0\nconst u8 old[2] = {9, 9};\n#endif\nconst u8 m[2] = {1, 2};",
       2,
       1,
       1,
       {1, 2}},
      {"IfZeroRow",
       "const u8 m[2][2] = {\n  {1, 2},\n#if 0\n  {7, 7},\n#endif\n  {3, 4},\n};",
       2,
       2,
       1,
       {1, 2, 3, 4}},
      {"IfdefUndefinedTakesElse",
       "const u8 m[1][2] = {\n#ifdef OLD\n  {9, 9},\n#else\n  {1, 2},\n#endif\n};",
       2,
       1,
       1,
       {1, 2}},
      {"IfdefDefined",
       "#define OLD\nconst u8 m[1][2] = {\n#ifdef OLD\n  {9, 9},\n#else\n  {1, 2},\n#endif\n};",
       2,
       1,
       1,
       {9, 9}},
      {"ElifChain",
       "#define LEVEL 2\nconst u8 m[2] = {\n#if LEVEL == 1\n 1, 1\n#elif LEVEL == 2 && "
       "defined(LEVEL)\n 2, 2\n#else\n 3, 3\n#endif\n};",
       2,
       1,
       1,
       {2, 2}},
      {"NestedInSkippedBranch",
       "#if 0\n#if 1\nu8 a[2] = {9, 9};\n#endif\n#else\nu8 b[2] = {1, 2};\n#endif",
       2,
       1,
       1,
       {1, 2}},
      {"IfndefGuard",
       "#ifndef LEVEL_H\n#define LEVEL_H\nu8 m[2] = {1, 2};\n#endif\n",
       2,
       1,
       1,
       {1, 2}},
      {"UndefinedNameIsZero",
       "#if VERSION > 1\nu8 a[2] = {9, 9};\n#else\nu8 b[2] = {1, 2};\n#endif",
       2,
       1,
       1,
       {1, 2}},
      {"PythonCommentElse",
       "#else we could load it\nlevel = [[1, 2], [3, 4]]\n",
       2,
       2,
       1,
       {1, 2, 3, 4}},
      {"PythonIfComment",
       "#if we need it\nlevel = [[1, 2], [3, 4]]\n#else\n",
       2,
       2,
       1,
       {1, 2, 3, 4}},
      {"EndifAlone", "#endif\nlevel = [[1, 2], [3, 4]]\n", 2, 2, 1, {1, 2, 3, 4}},
  };
  for (const ReadCase& c : cases)
    ExpectReads(c);
}

// Lua long strings are text, not tables. Inside the [==[ string the "]]" does not end it, so its
// {9, 9} is skipped. Python's [[ remains a list. DefineAfterUse resolves A = B + 1 with the later
// B = 2, giving {3, 2}.
TEST(SourceTrust, StringsAndNamesAsTheLanguageReadsThem) {
  const ReadCase cases[] = {
      {"LuaLongString",
       "local s = [[1, 2, 3]]\nlocal level = {{1, 2}, {3, 4}}",
       2,
       2,
       1,
       {1, 2, 3, 4}},
      {"LuaLevelledString",
       "local s = [==[\n{9, 9}\n]]\n]==]\nlocal level = {{1, 2}, {3, 4}}",
       2,
       2,
       1,
       {1, 2, 3, 4}},
      {"PythonNestedList", "level = [[1, 2], [3, 4]]", 2, 2, 1, {1, 2, 3, 4}},
      {"ByteOrderMarkThenDefine", "\xEF\xBB\xBF#define W 5\nint m[] = {W, 1};", 2, 1, 1, {5, 1}},
      {"DefineAfterUse", "#define A (B + 1)\n#define B 2\nint m[] = {A, B};", 2, 1, 1, {3, 2}},
  };
  for (const ReadCase& c : cases)
    ExpectReads(c);
}

// Rust repeats [value; n] expand to n copies: [[7; 4]; 3] gives twelve 7s in a 4 x 3 table. Arrays
// inside functions after the level, such as [0; MAP_S as usize] or tmp[3], add no layers. A table
// returned by a function is still read.
TEST(SourceTrust, RustRepeatsAndFunctionBodies) {
  const ReadCase cases[] = {
      {"RepeatRow", "const M: [u8; 9] = [0u8; 9];", 9, 1, 1, std::vector<uint8_t>(9, 0)},
      {"RepeatTable", "const M: [[u8; 4]; 3] = [[7; 4]; 3];", 4, 3, 1, std::vector<uint8_t>(12, 7)},
      {"RepeatAmongRows",
       "let m: [[u8; 3]; 2] = [[1, 2, 3], [0; 3]];",
       3,
       2,
       1,
       {1, 2, 3, 0, 0, 0}},
      {"RepeatLayers", "let m = [[[5; 2]; 2]; 2];", 2, 2, 2, std::vector<uint8_t>(8, 5)},
      {"RustFunctionAfterTheLevel",
       "const MAP_S: usize = 4;\nconst MAP: [[u8; 2]; 2] = [[1, 2], [3, 4]];\n\nfn main() {\n"
       "    let mut new_map = [0; MAP_S as usize];\n    draw(&MAP, [1, 2, 3]);\n}\n",
       2,
       2,
       1,
       {1, 2, 3, 4}},
      {"CFunctionAfterTheLevel",
       "static const unsigned char level[2][2] = {{1, 2}, {3, 4}};\n\nvoid reset(void)\n{\n"
       "    unsigned char tmp[3] = {0, 0, 0};\n}\n",
       2,
       2,
       1,
       {1, 2, 3, 4}},
      {"ArrowAfterTheLevel",
       "const level = [[1, 2], [3, 4]];\nconst f = () => { return [9, 9, 9]; };\n",
       2,
       2,
       1,
       {1, 2, 3, 4}},
      {"PythonDefAfterTheLevel",
       "LEVEL = [[1, 2], [3, 4]]\n\ndef neighbours(x, y):\n    return [(x, y), (1, 2, 3)]\n",
       2,
       2,
       1,
       {1, 2, 3, 4}},
      {"LevelReturnedByAFunction",
       "def level():\n    return [[1, 2], [3, 4]]\n",
       2,
       2,
       1,
       {1, 2, 3, 4}},
  };
  for (const ReadCase& c : cases)
    ExpectReads(c);
}

// Unchanged text comes back byte for byte. Changing a cell inside [0; 3] writes that repeat out as
// a list. The other row keeps its notation, so 0x03 becomes 0x04.
TEST(SourceTrust, ARepeatWithAChangedCellIsWrittenOutAsAList) {
  const QByteArray text = "// walls\nconst M: [[u8; 3]; 2] = [[0; 3], [1, 2, 0x03]];\n";
  const SourceTextReading read = ReadSourceText(text, 1 << 20, ReadBlock::kNeeded);
  ASSERT_EQ(read.reading.problem, BlockTextProblem::None);
  CellBlock changed = read.reading.block;
  EXPECT_EQ(read.source->WriteBlock(changed), text) << "unchanged, byte for byte";
  // Column 1 of row 0 lies inside the repeat, and column 2 of row 1 is the 0x03 cell.
  changed.Set(1, 0, 0, 5);
  changed.Set(2, 1, 0, 4);
  EXPECT_EQ(read.source->WriteBlock(changed),
            QByteArray("// walls\nconst M: [[u8; 3]; 2] = [[0, 5, 0], [1, 2, 0x04]];\n"));

  // In the nested repeat every written element keeps the u8 suffix of the repeated value.
  const QByteArray nested = "let m = [[0u8; 2]; 2];";
  const SourceTextReading read_nested = ReadSourceText(nested, 1 << 20, ReadBlock::kNeeded);
  ASSERT_EQ(read_nested.reading.problem, BlockTextProblem::None);
  CellBlock one = read_nested.reading.block;
  one.Set(0, 1, 0, 9);
  EXPECT_EQ(read_nested.source->WriteBlock(one), QByteArray("let m = [[0u8, 0u8], [9u8, 0u8]];"));
}

// line is 0 for the UTF-16 case, whose message names no line.
struct RefusalCase {
  const char* name;
  QByteArray text;
  BlockTextProblem problem;
  int line;
  const char* message;
};

TEST(SourceTrust, RefusalsGiveTheirTrueReason) {
  // The text begins with the FF FE byte order mark, followed by UTF-16LE code units.
  QByteArray utf16;
  utf16 += "\xFF\xFE";
  utf16 += QStringEncoder(QStringEncoder::Utf16LE)(QStringLiteral("int m[] = {1, 2};"));
  const RefusalCase cases[] = {
      {"OctalEight", "int m[] = {1,\n 08};", BlockTextProblem::BadOctal, 2,
       "Строка 2: «08» начинается с 0, значит, это восьмеричное число, а цифр 8 и 9 в нём быть "
       "не может."},
      {"Cycle", "#define A (B + 1)\n#define B (A + 1)\nint m[] = {A};", BlockTextProblem::NameCycle,
       3,
       "Строка 3: у имени A нет числа: #define в строке 1 через другие имена возвращается к нему "
       "самому."},
      {"Utf16", utf16, BlockTextProblem::Utf16, 0,
       "Текст записан в UTF-16. Сохраните его в кодировке UTF-8 и скопируйте снова."},
      {"Cp1251Word", "int m[] = {1,\n \xCA\xCB};", BlockTextProblem::NotUtf8, 2,
       "Строка 2: текст не в кодировке UTF-8. Сохраните его в UTF-8 и скопируйте снова."},
  };
  for (const RefusalCase& c : cases) {
    const BlockTextReading reading = ReadBlockText(QByteArrayView(c.text));
    EXPECT_EQ(reading.problem, c.problem) << c.name;
    // The line field is checked on its own as well as inside the message text.
    EXPECT_EQ(reading.line, c.line) << c.name;
    EXPECT_EQ(BlockTextMessage(reading),
              QStringLiteral("Из буфера обмена нельзя вставить таблицу чисел.\n") +
                  QString::fromUtf8(c.message))
        << c.name;
  }
}

TEST(SourceTrust, NamesGivenFromOutsideAndThoseMissing) {
  const QByteArray text = "u8 m[] = {EMPTY, WALL, EMPTY, DOOR};";
  const BlockTextReading missing = ReadBlockText(QByteArrayView(text));
  // Each missing name is listed once, in order of first use, though EMPTY appears twice.
  EXPECT_EQ(missing.problem, BlockTextProblem::NameNotDefined);
  EXPECT_EQ(missing.missing_names,
            (QStringList{QStringLiteral("EMPTY"), QStringLiteral("WALL"), QStringLiteral("DOOR")}));

  SourceNames given;
  given.Set("EMPTY", 0);
  given.Set("WALL", 0x10);
  given.Set("DOOR", 7);
  // Names given from outside fill the same role as #define, so WALL = 0x10 reads as 16.
  const SourceTextReading read = ReadSourceText(text, 1 << 20, ReadBlock::kNeeded, given);
  ASSERT_EQ(read.reading.problem, BlockTextProblem::None);
  EXPECT_EQ(read.reading.block.Codes(), (std::vector<uint8_t>{0, 16, 0, 7}));
  // Written back, a changed cell takes the name the table uses for its code.
  CellBlock changed = read.reading.block;
  // 16 is the code the table already writes as WALL, so the changed cell is written as WALL, not
  // as a number.
  changed.Set(2, 0, 0, 16);
  EXPECT_EQ(read.source->WriteBlock(changed), QByteArray("u8 m[] = {EMPTY, WALL, WALL, DOOR};"));
}

TEST(SourceTrust, OctalIsWrittenBackInOctal) {
  const SourceTextReading read =
      ReadSourceText("int m[] = {010, 0x0A, 10, 0};", 1 << 20, ReadBlock::kNeeded);
  ASSERT_EQ(read.reading.problem, BlockTextProblem::None);
  CellBlock changed = read.reading.block;
  for (int column = 0; column < 4; ++column)
    changed.Set(column, 0, 0, static_cast<uint8_t>(9 + column));
  // 9 written in the octal cell gives 011. The hex cell already holds 10 = 0x0A and stays
  // unchanged. The decimal 10 becomes 11, and a lone 0 counts as decimal, so 12 is written without
  // a leading zero.
  EXPECT_EQ(read.source->WriteBlock(changed), QByteArray("int m[] = {011, 0x0A, 11, 12};"));
}

// Compiles a C text with a main that writes the array `name` to standard output, and gives what
// it wrote: the array as its compiler reads it.
::testing::AssertionResult CompiledArray(const QByteArray& text, const char* name,
                                         QByteArray& bytes) {
  // Appends a main that writes the whole array with sizeof, so the output is every byte of the
  // array as compiled under C99.
  return CompiledOutput(text + "\n#include <stdio.h>\nint main(void) {\n  fwrite(" + name +
                            ", 1, sizeof " + name + ", stdout);\n  return 0;\n}\n",
                        {QStringLiteral("-std=c99")}, bytes);
}

QByteArray BytesOf(const CellBlock& block) {
  // One byte per cell in Codes() order. This matches the program's output only when the array's
  // elements are one byte each.
  return QByteArray(reinterpret_cast<const char*>(block.Codes().data()),
                    static_cast<qsizetype>(block.Codes().size()));
}

// The octal numbers, the #if 0 copy and the #ifdef row of a C map read as the compiler reads
// them, and every cell written back compiles to what was written.
TEST(SourceTrust, ReadsAndWritesACMapAsItsCompilerDoes) {
  // The test is skipped when CCompiler() gives an empty string.
  if (CCompiler().isEmpty())
    GTEST_SKIP() << "no C compiler on this machine";
  const SourceFixture* dos = nullptr;
  // The fixture is found by a name prefix; if several match, the last one is used.
  for (const SourceFixture& f : SourceFixtures()) {
    if (QByteArray(f.name).startsWith("C map of an old DOS game"))
      dos = &f;
  }
  ASSERT_NE(dos, nullptr);
  const QByteArray text(dos->text);
  const SourceTextReading read = ReadSourceText(text, 1 << 20, ReadBlock::kNeeded);
  ASSERT_EQ(read.reading.problem, BlockTextProblem::None);
  QByteArray compiled;
  ASSERT_TRUE(CompiledArray(text, "map3", compiled));
  // The compiled bytes must equal the block read by the reader.
  EXPECT_EQ(compiled, BytesOf(read.reading.block));

  CellBlock changed = read.reading.block;
  // This fills the 5 x 3 area with i * 17 + 8, from 8 up to 14 * 17 + 8 = 246, all within 0 to
  // 255.
  for (int i = 0; i < 15; ++i)
    changed.Set(i % 5, i / 5, 0, static_cast<uint8_t>(i * 17 + 8));
  const QByteArray written = read.source->WriteBlock(changed);
  ASSERT_TRUE(CompiledArray(written, "map3", compiled)) << written.toStdString();
  // The rewritten text, octal cells included, must compile to exactly the changed codes.
  EXPECT_EQ(compiled, BytesOf(changed)) << written.toStdString();
}

}  // namespace
}  // namespace kletko::testing
