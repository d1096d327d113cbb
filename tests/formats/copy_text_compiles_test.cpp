// The text Copy puts on the clipboard compiles inside braces: the C compiler of the build
// machine turns it into exactly the block's bytes.
#include <gtest/gtest.h>

#include <QMimeData>

#include "block_clipboard.h"
#include "block_copy_text.h"
#include "compiled_c.h"

namespace kletko::testing {
namespace {

// Compiles `const unsigned char level[] = {` text `};` with a main that writes the array to
// standard output, runs it and gives what it wrote; the failure when it does not compile.
::testing::AssertionResult CompiledBytes(const QByteArray& text, QByteArray& bytes) {
  return CompiledOutput(
      "#include <stdio.h>\n\nconst unsigned char level[] = {\n" + text +
          "};\n\nint main(void) {\n  fwrite(level, 1, sizeof level, stdout);\n"
          "  return 0;\n}\n",
      {QStringLiteral("-std=c99"), QStringLiteral("-Wall"), QStringLiteral("-Werror")}, bytes);
}

TEST(CopyText, CompilesInsideBracesToTheBlocksBytes) {
  if (CCompiler().isEmpty())
    GTEST_SKIP() << "no C compiler on this machine";
  CellBlock every_code(16, 16, 1);
  for (int code = 0; code < 256; ++code)
    every_code.Set(code % 16, code / 16, 0, static_cast<uint8_t>(code));
  CellBlock layers(3, 2, 3);
  for (int i = 0; i < 18; ++i)
    layers.Set(i % 3, i / 3 % 2, i / 6, static_cast<uint8_t>(i * 15));
  for (const CellBlock& block : {every_code, layers, CellBlock(1, 1, 1, {255})}) {
    // What Copy puts on the clipboard as text, as another program receives it.
    const QByteArray text = MakeBlockMimeData(block)->data(QStringLiteral("text/plain"));
    EXPECT_EQ(text, BuildBlockCopyText(block));
    QByteArray bytes;
    ASSERT_TRUE(CompiledBytes(text, bytes)) << text.toStdString();
    const std::vector<uint8_t>& codes = block.Codes();
    EXPECT_EQ(bytes, QByteArray(reinterpret_cast<const char*>(codes.data()),
                                static_cast<qsizetype>(codes.size())));
  }
}

TEST(CopyText, IsEveryRowALineOfNumbersEachFollowedByAComma) {
  CellBlock block(3, 2, 2);
  const uint8_t codes[] = {12, 0, 255, 1, 2, 3, 4, 5, 6, 70, 80, 90};
  for (int i = 0; i < 12; ++i)
    block.Set(i % 3, i / 3 % 2, i / 6, codes[i]);
  EXPECT_EQ(BuildBlockCopyText(block),
            QByteArray(" 12, 0, 255,\n 1, 2, 3,\n\n 4, 5, 6,\n 70, 80, 90,\n"));
  EXPECT_TRUE(BuildBlockCopyText(CellBlock()).isEmpty());
}

}  // namespace
}  // namespace kletko::testing
