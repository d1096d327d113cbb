// stats: the count of every code present, codes ascending, for one layer or all, checked against
// the cells of a matrix file built by hand; and what it refuses.
#include <map>

#include "cli_fixture.h"

namespace kletko::cli::testing {
namespace {

// The size of the zero-filled shape block that every matrix file here is written with.
constexpr int kShapeBlock = 51200;

// The lines that stats should print for `cells` laid out layer by layer, counting only the
// layers from `first` to `last`.
QByteArray ExpectedLines(const QByteArray& cells, int layer_cells, int first, int last) {
  // A std::map keeps codes ascending, the order stats prints them in.
  std::map<int, int> counts;
  // Layers are numbered from 1 and stored one after another. For 7 x 5 x 2, first = last = 2
  // covers indices 35 to 69. The products are widened before they are multiplied.
  for (qsizetype i = qsizetype{first - 1} * layer_cells; i < qsizetype{last} * layer_cells; ++i)
    ++counts[static_cast<uint8_t>(cells[i])];
  QByteArray lines;
  for (const auto& [code, count] : counts)
    lines += QByteArray::number(code) + ' ' + QByteArray::number(count) + '\n';
  return lines;
}

using StatsCommandTest = CliTest;

// The sizes range from a single cell up to layers of a million cells, and each layer is also
// counted alone.
TEST_F(StatsCommandTest, CountsEachCodeOfOneLayerOrOfAll) {
  const struct {
    int width, height, layers;
  } sizes[] = {{1, 1, 1}, {7, 5, 2}, {300, 20, 3}, {1000, 1000, 3}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height << "x" << size.layers);
    const int layer_cells = size.width * size.height;
    // Few codes in long runs for the large matrix, every code for the small ones.
    QByteArray cells = Pattern(qsizetype{layer_cells} * size.layers, size.width);
    // Only the 1000 x 1000 matrix takes this path. Its cells become runs of 777 taking the codes
    // 0, 50, 100, 150 and 200 in turn, so few lines are printed despite the size.
    if (layer_cells > 100000) {
      for (qsizetype i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<char>(i / 777 % 5 * 50);
    }
    Write("m.mtx",
          MatrixFileBytes(size.width, size.height, size.layers, cells, Zeros(kShapeBlock)));

    const CliRun all = Run({"stats", "@m.mtx"});
    EXPECT_EQ(all.exit_code, 0) << all.err.toStdString();
    EXPECT_EQ(all.err, QByteArray());
    EXPECT_EQ(all.out, ExpectedLines(cells, layer_cells, 1, size.layers));
    for (int layer = 1; layer <= size.layers; ++layer) {
      const CliRun one = Run({"stats", "--layer", QString::number(layer), "@m.mtx"});
      EXPECT_EQ(one.exit_code, 0);
      EXPECT_EQ(one.out, ExpectedLines(cells, layer_cells, layer, layer)) << "layer " << layer;
    }
  }
}

// All 24 cells hold 255, which gives one line for the whole matrix and 12 for layer 2 alone.
TEST_F(StatsCommandTest, OneCodeEverywhereIsOneLine) {
  Write("m.mtx", MatrixFileBytes(4, 3, 2, QByteArray(24, '\xff'), Zeros(kShapeBlock)));
  EXPECT_EQ(Run({"stats", "@m.mtx"}).out, QByteArray("255 24\n"));
  EXPECT_EQ(Run({"stats", "@m.mtx", "--layer", "2"}).out, QByteArray("255 12\n"));
}

// Layer 3 of a two-layer file exits 1 and names the layer count. A value of 4 lies outside the
// range the option accepts, so it is bad usage: exit 2 with the usage text.
TEST_F(StatsCommandTest, ALayerBeyondTheMatrixIsAFailureAndABadOneIsBadUsage) {
  Write("m.mtx", MatrixFileBytes(4, 3, 2, Zeros(24), Zeros(kShapeBlock)));
  const CliRun beyond = Run({"stats", "@m.mtx", "--layer", "3"});
  EXPECT_EQ(beyond.exit_code, 1);
  EXPECT_EQ(beyond.out, QByteArray());
  EXPECT_EQ(QString::fromUtf8(beyond.err),
            "kletkograf-cli: " + Path("m.mtx") + ": has 2 layer(s); layer 3 was asked for\n");

  const struct {
    QStringList args;
    const char* problem;
  } cases[] = {
      {{"stats", "@m.mtx", "--layer", "4"}, "bad layer \"4\": a whole number from 1 to 3 expected"},
      {{"stats", "@m.mtx", "--layer"}, "the option \"--layer\" needs a value"},
      {{"stats", "@m.mtx", "--cell", "4"}, "\"stats\" does not take the option \"--cell\""},
      {{"stats"}, "wrong number of arguments for \"stats\""},
      {{"stats", "@m.mtx", "@m.mtx"}, "wrong number of arguments for \"stats\""},
  };
  for (const auto& c : cases) {
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.problem;
    EXPECT_EQ(run.out, QByteArray());
    // The problem line is followed directly by the usage text.
    EXPECT_TRUE(run.err.startsWith(QByteArray("kletkograf-cli: ") + c.problem + "\nUsage:"))
        << run.err.toStdString();
  }
}

TEST_F(StatsCommandTest, AMissingFileIsAFailure) {
  const CliRun run = Run({"stats", "@missing.mtx"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, QByteArray());
  EXPECT_EQ(QString::fromUtf8(run.err),
            "kletkograf-cli: " + Path("missing.mtx") + ": no such file\n");
}

// The help output must list the stats synopsis on a line of its own.
TEST_F(StatsCommandTest, TheUsageNamesIt) {
  const CliRun help = Run({"--help"});
  EXPECT_TRUE(help.out.contains("\n  kletkograf-cli stats MATRIX [--layer N]\n"));
}

}  // namespace
}  // namespace kletko::cli::testing
