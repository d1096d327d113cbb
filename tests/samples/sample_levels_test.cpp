// The sample levels: their symbols are ones the symbol editor could have drawn, every code on
// a level has a symbol, the committed files pair up, and the first sample opens on its first
// room.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <set>

#include "dungeon_symbols.h"
#include "matrix_file.h"
#include "rules_apply.h"
#include "rules_lint.h"
#include "rules_reader.h"
#include "sample_levels.h"
#include "symbol_edit_buffer.h"
#include "symbol_file.h"
#include "world_symbols.h"

namespace kletko::samples {

// Test names and messages show a sample by its name.
void PrintTo(const SampleLevel& sample, std::ostream* out) {
  *out << sample.name;
}

namespace {

std::unique_ptr<Document> Made(const SampleLevel& sample) {
  auto document = std::make_unique<Document>();
  sample.make(*document);
  return document;
}

int ShapeCount(const Symbol& symbol) {
  int count = 0;
  while (count < kElementsPerSymbol && symbol[count].Kind() != 0)
    ++count;
  return count;
}

// The symbol the editor records when each shape is drawn with its own gesture: press at the
// first corner and release at the second (a point where it is released), in its kind and
// colour.
Symbol RedrawnInEditor(const Symbol& symbol) {
  SymbolEditBuffer buffer;
  for (int e = 0; e < ShapeCount(symbol); ++e) {
    const SymbolElement& shape = symbol[e];
    const bool point = shape.Kind() == static_cast<uint8_t>(ElementKind::Point);
    buffer.Press(shape.X1(), shape.Y1());
    buffer.Release(point ? shape.X1() : shape.X2(), point ? shape.Y1() : shape.Y2(), shape.Kind(),
                   shape.Color());
  }
  return buffer.StoredOver(Symbol{});
}

class EachSample : public ::testing::TestWithParam<SampleLevel> {};

TEST_P(EachSample, EverySymbolIsOneTheSymbolEditorDraws) {
  const auto document = Made(GetParam());
  for (int code = 0; code < kCodeCount; ++code) {
    const Symbol& symbol = document->Symbols().Shapes(code);
    const int shapes = ShapeCount(symbol);
    for (int e = 0; e < shapes; ++e) {
      EXPECT_LE(symbol[e].Kind(), static_cast<uint8_t>(ElementKind::FilledBox)) << code;
      EXPECT_LE(symbol[e].Color(), 15) << "code " << code << ", element " << e + 1;
    }
    // Opening it in the editor shows every shape...
    SymbolEditBuffer opened;
    opened.Load(symbol);
    EXPECT_EQ(opened.NextElement() - 1, shapes) << "code " << code;
    // ...and drawing them again by hand gives the very bytes: no reserved field set, no
    // second corner on a point, nothing behind the last shape.
    EXPECT_TRUE(RedrawnInEditor(symbol) == symbol) << "code " << code;
  }
}

TEST_P(EachSample, EveryCodeOnTheLevelHasASymbolAndZeroIsEmpty) {
  const auto document = Made(GetParam());
  const MatrixGeometry& geometry = document->Geometry();
  std::set<int> used;
  for (int layer = 1; layer <= geometry.LayerCount(); ++layer) {
    for (int row = 1; row <= geometry.Height(); ++row) {
      for (int column = 1; column <= geometry.Width(); ++column)
        used.insert(document->Cells().At(column, row, layer));
    }
  }
  EXPECT_EQ(ShapeCount(document->Symbols().Shapes(0)), 0);
  used.erase(0);
  for (int code : used)
    EXPECT_GT(ShapeCount(document->Symbols().Shapes(code)), 0) << "code " << code;
}

TEST_P(EachSample, NoTwoCodesLookAlike) {
  const auto document = Made(GetParam());
  for (int a = 1; a < kCodeCount; ++a) {
    const Symbol& first = document->Symbols().Shapes(a);
    if (ShapeCount(first) == 0)
      continue;
    for (int b = a + 1; b < kCodeCount; ++b)
      EXPECT_FALSE(first == document->Symbols().Shapes(b)) << "codes " << a << " and " << b;
  }
}

TEST_P(EachSample, CommittedMatrixAndSymbolFilePairUp) {
  const QString base = QDir(QStringLiteral(KLETKO_SAMPLES_DIR)).filePath(GetParam().name);
  const MatrixFileRead matrix = ReadMatrixFile(base + QLatin1String(".mtx"));
  const SymbolFileRead symbols = ReadSymbolFile(base + QLatin1String(".tls"));
  ASSERT_EQ(matrix.error, ReadError::None);
  ASSERT_EQ(symbols.error, ReadError::None);
  EXPECT_EQ(symbols.content.header, matrix.content.header);
  EXPECT_EQ(symbols.content.shapes, matrix.content.shapes);
}

// A level with rules is kept formed by them: running them changes nothing, lint finds nothing,
// and the committed rules file is the generator's.
TEST_P(EachSample, IsFormedByItsRules) {
  if (GetParam().rules == nullptr)
    GTEST_SKIP() << "no rules";
  const QByteArray text = GetParam().rules();
  const RulesRead read = ReadRules(text);
  ASSERT_TRUE(read.rules.has_value());
  EXPECT_TRUE(LintRules(*read.rules).empty());
  const auto document = Made(GetParam());
  EXPECT_EQ(ApplyRulesToLevel(*document, *read.rules).changed_cells, 0);
  QFile committed(QDir(QStringLiteral(KLETKO_SAMPLES_DIR))
                      .filePath(QString::fromLatin1(GetParam().name) + QLatin1String(".rules")));
  ASSERT_TRUE(committed.open(QIODevice::ReadOnly));
  EXPECT_EQ(committed.readAll(), text);
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, EachSample, ::testing::ValuesIn(kSampleLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the player stands: exactly one cell of each level.
TEST(SampleLevelsTest, EachLevelHasOneHero) {
  const std::pair<const char*, uint8_t> heroes[] = {
      {"dungeon", kHero}, {"overworld", kTraveller}, {"stress", kTraveller}};
  ASSERT_EQ(std::size(heroes), kSampleLevels.size());
  for (std::size_t i = 0; i < kSampleLevels.size(); ++i) {
    ASSERT_STREQ(kSampleLevels[i].name, heroes[i].first);
    const auto document = Made(kSampleLevels[i]);
    const MatrixGeometry& geometry = document->Geometry();
    int found = 0;
    for (int layer = 1; layer <= geometry.LayerCount(); ++layer) {
      for (int row = 1; row <= geometry.Height(); ++row) {
        for (int column = 1; column <= geometry.Width(); ++column)
          found += document->Cells().At(column, row, layer) == heroes[i].second ? 1 : 0;
      }
    }
    EXPECT_EQ(found, 1) << kSampleLevels[i].name;
  }
}

// The editor keeps its view when it opens a file, so the first sample is seen through the
// start-up view: it must show the hero in a room, not the black between rooms.
TEST(SampleLevelsTest, FirstSampleOpensOnARoomWithTheHero) {
  Document document;
  const MatrixGeometry& view = document.Geometry();
  const MatrixFileRead read = ReadMatrixFile(
      QDir(QStringLiteral(KLETKO_SAMPLES_DIR))
          .filePath(QString::fromLatin1(kSampleLevels[0].name) + QLatin1String(".mtx")));
  ASSERT_EQ(read.error, ReadError::None);
  ApplyMatrixFile(document, read.content);
  ASSERT_EQ(view.FirstColumn(), 1);
  ASSERT_EQ(view.FirstRow(), 1);
  int hero = 0, drawn = 0;
  for (int row = 1; row <= view.ViewHeight(); ++row) {
    for (int column = 1; column <= view.ViewWidth(); ++column) {
      const uint8_t code = document.Cells().At(column, row, view.CurrentLayer());
      hero += code == kHero ? 1 : 0;
      drawn += ShapeCount(document.Symbols().Shapes(code)) > 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(hero, 1);
  EXPECT_GE(drawn * 4, view.ViewWidth() * view.ViewHeight() * 3);
}

// The stress level is there to try the editor at its largest.
TEST(SampleLevelsTest, StressLevelFillsTheWholeStore) {
  const auto document = Made(kSampleLevels.back());
  EXPECT_EQ(document->Geometry().Width(), kMaxColumns);
  EXPECT_EQ(document->Geometry().Height(), kMaxRows);
  EXPECT_EQ(document->Geometry().LayerCount(), kMaxLayers);
}

TEST(SampleLevelsTest, UnwritableFolderNamesTheFileAndWritesNothing) {
  QTemporaryDir dir;
  const QString not_a_folder = dir.filePath(QStringLiteral("file"));
  QFile file(not_a_folder);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_EQ(WriteSampleLevels(not_a_folder), not_a_folder + QLatin1String("/dungeon.mtx"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("file")});
}

}  // namespace
}  // namespace kletko::samples
