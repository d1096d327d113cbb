// Every command's success path, checked byte for byte against files built by hand.
#include <QBuffer>

#include "cli_fixture.h"
#include "run_cli.h"

namespace kletko::cli::testing {
namespace {

// Runs each CLI command through the fixture's Run with "@name" paths and compares the written
// files or standard output byte for byte. Expected files come from MatrixFileBytes and
// SymbolFileBytes. A matrix file is a 14-byte head, its cells and a 51200-byte shape block, and a
// symbol file is the same head and the shape block without cells. Dims turns three sizes into
// command arguments and a cell count. Every successful command must exit with 0 and print nothing
// unless printing is its job.
constexpr int kShapeBlock = 51200;

struct Dims {
  int width;
  int height;
  int layers;

  // The product is computed in qsizetype, so 1000 × 1000 × 3 = 3000000 cannot overflow int
  // arithmetic.
  qsizetype Cells() const { return qsizetype{width} * height * layers; }
  QStringList Args() const {
    return {QString::number(width), QString::number(height), QString::number(layers)};
  }
};

// The error output is streamed on failure to show why the exit code was not 0.
void ExpectQuietSuccess(const CliRun& run) {
  EXPECT_EQ(run.exit_code, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, QByteArray());
  EXPECT_EQ(run.err, QByteArray());
}

using NewCommandTest = CliTest;

TEST_F(NewCommandTest, WritesHeadZeroCellsAndEmptyShapes) {
  // The sizes run from the smallest matrix up to 1000 × 1000 × 3, the largest the file-error
  // messages allow.
  for (const Dims dims : {Dims{3, 2, 2}, Dims{1, 1, 1}, Dims{300, 200, 2}, Dims{1000, 1000, 3}}) {
    SCOPED_TRACE(dims.Args().join(' ').toStdString());
    ExpectQuietSuccess(Run(QStringList{"new"} + dims.Args() + QStringList{"@out.mtx"}));
    EXPECT_EQ(Read("out.mtx"), MatrixFileBytes(dims.width, dims.height, dims.layers,
                                               Zeros(dims.Cells()), Zeros(kShapeBlock)));
  }
}

TEST_F(NewCommandTest, HeadOfThreeByTwoByTwoSpelledOut) {
  ExpectQuietSuccess(Run({"new", "3", "2", "2", "@out.mtx"}));
  const QByteArray bytes = Read("out.mtx");
  // The 9-byte signature and 5 dimension bytes, then 3 × 2 × 2 = 12 cells, then the shape block.
  ASSERT_EQ(bytes.size(), 14 + 12 + 51200);
  EXPECT_EQ(bytes.first(9), QByteArray("Tegrin1.0"));
  // Width and height take two bytes each and layers one byte, as the 300 × 200 case below also
  // shows.
  EXPECT_EQ(bytes.mid(9, 5), QByteArray::fromHex("0003000202"));
}

TEST_F(NewCommandTest, ReplacesALongerFileWhole) {
  Write("out.mtx", QByteArray(200000, '\xff'));
  // "0010" is read as 10. The old 200000-byte file is replaced whole, so no part of it remains
  // after the 51224 new bytes.
  ExpectQuietSuccess(Run({"new", "0010", "1", "1", "@out.mtx"}));
  EXPECT_EQ(Read("out.mtx"), MatrixFileBytes(10, 1, 1, Zeros(10), Zeros(kShapeBlock)));
}

using ImportCommandTest = CliTest;

TEST_F(ImportCommandTest, CellsComeFromRawAndBinGivesRawBack) {
  for (const Dims dims :
       {Dims{1, 1, 1}, Dims{4, 3, 2}, Dims{1000, 1, 1}, Dims{1, 1000, 3}, Dims{1000, 1000, 3}}) {
    SCOPED_TRACE(dims.Args().join(' ').toStdString());
    const QByteArray raw = Pattern(dims.Cells(), 1);
    Write("cells.raw", raw);
    ExpectQuietSuccess(
        Run(QStringList{"import"} + dims.Args() + QStringList{"@cells.raw", "@out.mtx"}));
    EXPECT_EQ(Read("out.mtx"),
              MatrixFileBytes(dims.width, dims.height, dims.layers, raw, Zeros(kShapeBlock)));

    // bin pulls the cells back out, which must reproduce the raw input exactly.
    ExpectQuietSuccess(Run({"bin", "@out.mtx", "@back.bin"}));
    EXPECT_EQ(Read("back.bin"), raw);
  }
}

TEST_F(ImportCommandTest, TakesTheShapesButNotTheDimensionsOfTheSymbolFile) {
  // Symbol files saved from a larger and from a smaller matrix.
  const struct {
    Dims dims;
    Dims symbol_dims;
  } cases[] = {{{3, 2, 2}, {300, 200, 2}}, {{1000, 2, 1}, {1, 1, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dims.Args().join(' ').toStdString());
    const QByteArray raw = Pattern(c.dims.Cells(), 2);
    Write("cells.raw", raw);
    Write("set.tls", SymbolFileBytes(c.symbol_dims.width, c.symbol_dims.height,
                                     c.symbol_dims.layers, ShapePattern(5)));
    ExpectQuietSuccess(Run(QStringList{"import"} + c.dims.Args() +
                           QStringList{"@cells.raw", "@out.mtx", "@set.tls"}));
    EXPECT_EQ(Read("out.mtx"),
              MatrixFileBytes(c.dims.width, c.dims.height, c.dims.layers, raw, ShapePattern(5)));
  }
}

using TlsCommandTest = CliTest;

TEST_F(TlsCommandTest, WritesTheMatrixHeadAndShapes) {
  for (const Dims dims : {Dims{3, 2, 2}, Dims{300, 200, 2}}) {
    SCOPED_TRACE(dims.Args().join(' ').toStdString());
    Write("in.mtx", MatrixFileBytes(dims.width, dims.height, dims.layers, Pattern(dims.Cells(), 4),
                                    ShapePattern(7)));
    ExpectQuietSuccess(Run({"tls", "@in.mtx", "@out.tls"}));
    const QByteArray bytes = Read("out.tls");
    // 14 head bytes plus 51200 shape bytes; the cells are left out.
    EXPECT_EQ(bytes.size(), 51214);
    EXPECT_EQ(bytes, SymbolFileBytes(dims.width, dims.height, dims.layers, ShapePattern(7)));
  }
}

TEST_F(TlsCommandTest, ThreeHundredByTwoHundredHeadSpelledOut) {
  Write("in.mtx", MatrixFileBytes(300, 200, 2, Zeros(120000), Zeros(kShapeBlock)));
  ExpectQuietSuccess(Run({"tls", "@in.mtx", "@out.tls"}));
  // 300 and 200 need both bytes of their fields, which shows that the high byte comes first.
  EXPECT_EQ(Read("out.tls").mid(9, 5), QByteArray::fromHex("012c00c802"));
}

using BinCommandTest = CliTest;

TEST_F(BinCommandTest, WritesTheCellsAloneOverALongerFile) {
  const QByteArray cells = Pattern(12, 8);
  Write("in.mtx", MatrixFileBytes(3, 2, 2, cells, ShapePattern(9)));
  Write("out.bin", QByteArray(5000, 'x'));
  ExpectQuietSuccess(Run({"bin", "@in.mtx", "@out.bin"}));
  EXPECT_EQ(Read("out.bin"), cells);
}

using CodeCommandTest = CliTest;

TEST_F(CodeCommandTest, PrintsTheDigitCodingWithCrLf) {
  const struct {
    Dims dims;
    QByteArray cells;
    QByteArray text;
  } cases[] = {
      {{3, 1, 1}, QByteArray::fromHex("0c00ff"), " 12, 0, 255\r\n"},
      {{1, 1, 1}, QByteArray::fromHex("07"), " 7\r\n"},
      // Width 1 has no commas; the second layer follows the first with no empty line.
      {{1, 2, 2}, QByteArray::fromHex("01020364"), " 1\r\n 2\r\n 3\r\n 100\r\n"},
      {{2, 1, 3}, QByteArray::fromHex("00010a0bfeff"), " 0, 1\r\n 10, 11\r\n 254, 255\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    Write("in.mtx",
          MatrixFileBytes(c.dims.width, c.dims.height, c.dims.layers, c.cells, ShapePattern(1)));
    const CliRun run = Run({"code", "@in.mtx"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, c.text);
    EXPECT_EQ(run.err, QByteArray());
  }
}

TEST_F(CodeCommandTest, LargestMatrixGivesOneLinePerRowOfEveryLayer) {
  Write("in.mtx", MatrixFileBytes(1000, 1000, 3, QByteArray(3000000, '\xff'), Zeros(kShapeBlock)));
  const CliRun run = Run({"code", "@in.mtx"});
  ASSERT_EQ(run.exit_code, 0);
  // Each line has 1000 × 4 bytes of " 255", 999 commas and 2 bytes of CR LF, which is 5001 bytes.
  // 3000 lines give 15003000 bytes.
  EXPECT_EQ(run.out.size(), 15003000);  // " 255" per cell, commas and CR LF per line
  EXPECT_EQ(run.out.count("\r\n"), 3000);
}

TEST_F(CodeCommandTest, OutputThatCannotBeWrittenFails) {
  Write("in.mtx", MatrixFileBytes(1, 1, 1, "\x05", Zeros(kShapeBlock)));
  // A QBuffer that was never opened rejects every write.
  QBuffer closed_out;  // never opened, so every write fails
  QBuffer err;
  err.open(QIODevice::WriteOnly);
  // RunCli is called directly with the two devices, because the fixture's Run captures standard
  // output itself.
  EXPECT_EQ(RunCli({"code", Path("in.mtx")}, closed_out, err), kExitFileFailure);
  EXPECT_EQ(err.data(), "kletkograf-cli: standard output: cannot be written\n");
}

using InfoCommandTest = CliTest;

TEST_F(InfoCommandTest, PrintsTheDimensionsOfTheHead) {
  // A head with width 0 and no cells is still reported.
  for (const Dims dims : {Dims{3, 2, 2}, Dims{1000, 1000, 3}, Dims{300, 1, 1}, Dims{0, 2, 1}}) {
    SCOPED_TRACE(dims.Args().join(' ').toStdString());
    Write("in.mtx", MatrixFileBytes(dims.width, dims.height, dims.layers, Zeros(dims.Cells()),
                                    Zeros(kShapeBlock)));
    const CliRun run = Run({"info", "@in.mtx"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, dims.Args().join(' ').toUtf8() + "\n");
    EXPECT_EQ(run.err, QByteArray());
  }
}

TEST_F(InfoCommandTest, IgnoresBytesAfterTheShapes) {
  Write("in.mtx", MatrixFileBytes(3, 2, 2, Zeros(12), Zeros(kShapeBlock)) + "trailing");
  EXPECT_EQ(Run({"info", "@in.mtx"}).out, "3 2 2\n");
}

}  // namespace
}  // namespace kletko::cli::testing
