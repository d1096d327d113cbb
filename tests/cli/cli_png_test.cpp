// png draws a layer exactly as the field draws it, and refuses what it cannot draw before it
// allocates the picture.
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <random>

#include "cli_fixture.h"
#include "color_table.h"
#include "document.h"
#include "drawing_surface.h"
#include "field_painting.h"
#include "layer_picture.h"
#include "matrix_file.h"

namespace kletko::cli::testing {
using interop::PictureFits;
namespace {

SymbolElement Element(ElementKind kind, int color, int x1, int y1, int x2 = 0, int y2 = 0) {
  SymbolElement element;
  element.SetField(kFieldKind, static_cast<uint8_t>(kind));
  element.SetField(kFieldColor, static_cast<uint8_t>(color));
  element.SetField(kFieldX1, static_cast<uint8_t>(x1));
  element.SetField(kFieldY1, static_cast<uint8_t>(y1));
  element.SetField(kFieldX2, static_cast<uint8_t>(x2));
  element.SetField(kFieldY2, static_cast<uint8_t>(y2));
  return element;
}

// Symbols of every kind, an empty element before a shape (the field skips it), a kind above 4
// and a colour above 15, so that any drawing rule the picture gets wrong shows.
void GiveSymbols(Document& document) {
  Symbol point{};
  point[0] = Element(ElementKind::Point, 15, 128, 128);
  point[1] = Element(ElementKind::Point, 12, 0, 255);
  Symbol line{};
  line[0] = Element(ElementKind::Line, 14, 0, 0, 255, 255);
  line[2] = Element(ElementKind::Line, 10, 255, 0, 0, 255);  // after an empty element
  Symbol box{};
  box[0] = Element(ElementKind::Box, 11, 200, 220, 30, 40);
  box[1] = Element(static_cast<ElementKind>(7), 9, 0, 0, 255, 255);
  box[2] = Element(ElementKind::Point, 29, 64, 64);  // colour 29 draws as 13
  Symbol filled{};
  filled[0] = Element(ElementKind::FilledBox, 4, 0, 0, 255, 255);
  filled[1] = Element(ElementKind::FilledBox, 7, 64, 64, 191, 191);
  document.SetShapes(1, point);
  document.SetShapes(2, line);
  document.SetShapes(3, box);
  document.SetShapes(255, filled);
}

// A matrix of 7 x 5 cells in 2 layers holding the drawn codes and some blank ones.
void MakeMatrix(Document& document) {
  GiveSymbols(document);
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(7);
  geometry.SetHeight(5);
  geometry.SetLayerCount(2);
  const uint8_t codes[] = {0, 1, 2, 3, 255, 9};
  for (int layer = 1; layer <= 2; ++layer) {
    for (int row = 1; row <= 5; ++row) {
      for (int column = 1; column <= 7; ++column)
        document.SetCell(column, row, layer, codes[(column * 3 + row + layer) % 6]);
    }
  }
}

// What the main window's field shows of the document with the given view, cells `cell` pixels.
QImage FieldPicture(Document& document, int layer, int cell, int first_column, int first_row,
                    int view_width, int view_height) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetViewWidth(view_width);
  geometry.SetViewHeight(view_height);
  geometry.SetFirstColumn(first_column);
  geometry.SetFirstRow(first_row);
  geometry.SetCurrentLayer(layer);
  DrawingSurface field(QSize(view_width * cell, view_height * cell), 1.0, qRgb(171, 171, 171));
  PaintField(document, field);
  return field.Image().convertToFormat(QImage::Format_RGB32);
}

class CliPngTest : public CliTest {
 protected:
  void SetUp() override {
    MakeMatrix(document_);
    ASSERT_TRUE(WriteMatrixFile(Path("m.mtx"), document_));
  }

  QImage Drawn(const QStringList& args) {
    const CliRun run = Run(args);
    EXPECT_EQ(run.exit_code, 0) << run.err.toStdString();
    QImage picture;
    EXPECT_TRUE(picture.loadFromData(Read("p.png"), "PNG"));
    return picture.convertToFormat(QImage::Format_RGB32);
  }

  Document document_;
};

TEST_F(CliPngTest, PictureEqualsTheFieldShowingTheWholeLayer) {
  const struct {
    int layer;
    int cell;
  } cases[] = {{1, 2}, {1, 8}, {2, 5}, {2, 16}, {1, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "layer " << c.layer << ", " << c.cell << " px");
    const QImage picture = Drawn({"png", "@m.mtx", "@p.png", "--layer", QString::number(c.layer),
                                  "--cell", QString::number(c.cell)});
    ASSERT_EQ(picture.size(), QSize(7 * c.cell, 5 * c.cell));
    EXPECT_EQ(picture, FieldPicture(document_, c.layer, c.cell, 1, 1, 7, 5));
  }
}

TEST_F(CliPngTest, DefaultsAreLayerOneAndEightPixels) {
  const QImage picture = Drawn({"png", "@m.mtx", "@p.png"});
  EXPECT_EQ(picture, FieldPicture(document_, 1, 8, 1, 1, 7, 5));
}

// A scrolled field shows a window of the same picture; only the field's last pixel column and
// row differ, where it draws the outer outline of its last cells on the edge of its area.
TEST_F(CliPngTest, ScrolledFieldShowsThePictureCut) {
  const int cell = 6;
  const QImage picture = Drawn({"png", "@m.mtx", "@p.png", "--layer", "2", "--cell", "6"});
  const QImage field = FieldPicture(document_, 2, cell, 3, 2, 4, 3);
  for (int y = 0; y < field.height() - 1; ++y) {
    for (int x = 0; x < field.width() - 1; ++x) {
      ASSERT_EQ(field.pixel(x, y), picture.pixel(2 * cell + x, cell + y)) << x << "," << y;
    }
  }
}

// Symbols drawn along every edge and into every corner of their square, so that a cell drawn
// over its neighbours' squares or under their outlines would show, at sizes from 2 pixels.
TEST_F(CliPngTest, SymbolsAlongTheEdgesOfTheirSquareEqualTheField) {
  Document document;
  Symbol edges{};
  edges[0] = Element(ElementKind::Line, 12, 255, 0, 255, 255);
  edges[1] = Element(ElementKind::Line, 10, 0, 255, 255, 255);
  edges[2] = Element(ElementKind::Box, 14, 0, 0, 255, 255);
  edges[3] = Element(ElementKind::Point, 15, 255, 255);
  Symbol corner{};
  corner[0] = Element(ElementKind::FilledBox, 13, 128, 128, 255, 255);
  corner[1] = Element(ElementKind::Line, 11, 0, 0, 255, 255);
  document.SetShapes(1, edges);
  document.SetShapes(2, corner);
  document.Geometry().SetWidth(6);
  document.Geometry().SetHeight(5);
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 6; ++column)
      document.SetCell(column, row, 1, static_cast<uint8_t>((column * 2 + row) % 3));
  }
  ASSERT_TRUE(WriteMatrixFile(Path("edges.mtx"), document));
  for (const int cell : {2, 3, 4, 7, 13}) {
    const QImage picture = Drawn({"png", "@edges.mtx", "@p.png", "--cell", QString::number(cell)});
    EXPECT_EQ(picture, FieldPicture(document, 1, cell, 1, 1, 6, 5)) << cell << " px";
  }
}

// Random matrices of random symbols, every kind and corner value among them, against the
// field's drawing of the whole layer.
TEST_F(CliPngTest, RandomMatricesEqualTheField) {
  std::mt19937 random(42);
  const auto coordinate = [&random] {
    const unsigned pick = random() % 8;
    return pick < 2 ? 0 : pick < 4 ? 255 : static_cast<int>(random() % 256);
  };
  Document document;
  for (int code = 0; code < 12; ++code) {
    Symbol symbol{};
    for (SymbolElement& element : symbol) {
      element = Element(static_cast<ElementKind>(random() % 6), static_cast<int>(random() % 20),
                        coordinate(), coordinate(), coordinate(), coordinate());
    }
    document.SetShapes(code, symbol);
  }
  document.Geometry().SetWidth(31);
  document.Geometry().SetHeight(23);
  document.Geometry().SetLayerCount(2);
  for (int layer = 1; layer <= 2; ++layer) {
    for (int row = 1; row <= 23; ++row) {
      for (int column = 1; column <= 31; ++column)
        document.SetCell(column, row, layer, static_cast<uint8_t>(random() % 12));
    }
  }
  ASSERT_TRUE(WriteMatrixFile(Path("random.mtx"), document));
  for (const int cell : {2, 3, 4, 6, 9}) {
    for (const int layer : {1, 2}) {
      const QImage picture = Drawn({"png", "@random.mtx", "@p.png", "--cell", QString::number(cell),
                                    "--layer", QString::number(layer)});
      EXPECT_EQ(picture, FieldPicture(document, layer, cell, 1, 1, 31, 23))
          << cell << " px, layer " << layer;
    }
  }
}

TEST_F(CliPngTest, StandardOutputTakesTheSameBytes) {
  const CliRun file = Run({"png", "@m.mtx", "@p.png", "--cell", "3"});
  const CliRun piped = Run({"png", "--cell", "3", "@m.mtx", "-"});
  ASSERT_EQ(file.exit_code, 0);
  ASSERT_EQ(piped.exit_code, 0);
  EXPECT_EQ(piped.out, Read("p.png"));
  EXPECT_EQ(piped.err, QByteArray());
}

// Each refusal is one line naming the matrix, before the picture would be made.
TEST_F(CliPngTest, RefusesWhatItCannotDraw) {
  Write("wide.mtx", MatrixFileBytes(1000, 2, 1, Zeros(2000), Zeros(51200)));
  Write("large.mtx", MatrixFileBytes(1000, 1000, 1, Zeros(1000000), Zeros(51200)));
  Write("empty.mtx", MatrixFileBytes(0, 5, 1, {}, Zeros(51200)));
  const struct {
    QStringList args;
    const char* matrix;
    const char* reason;
  } cases[] = {
      {{"--layer", "3"}, "m.mtx", "has 2 layer(s); layer 3 was asked for"},
      {{"--cell", "17"},
       "wide.mtx",
       "would make a picture of 17000 x 34 pixels; at most 16384 on a side and 512 MB are drawn"},
      {{"--cell", "12"},
       "large.mtx",
       "would make a picture of 12000 x 12000 pixels; at most 16384 on a side and 512 MB are "
       "drawn"},
      {{}, "empty.mtx", "has no cells to draw (width, height or layer count 0)"},
  };
  Write("p.png", "old");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const CliRun run = Run(QStringList{"png", QStringLiteral("@") + c.matrix, "@p.png"} + c.args);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, QStringLiteral("kletkograf-cli: %1: %2\n")
                           .arg(Path(QString::fromUtf8(c.matrix)), QString::fromUtf8(c.reason))
                           .toUtf8());
    EXPECT_EQ(Read("p.png"), "old");
  }
}

TEST_F(CliPngTest, BadOptionsAreUsage) {
  const struct {
    QStringList args;
    const char* problem;
  } cases[] = {
      {{"png", "@m.mtx", "@p.png", "--cell", "1"},
       "bad cell size \"1\": a whole number from 2 to 64 expected"},
      {{"png", "@m.mtx", "@p.png", "--cell", "65"},
       "bad cell size \"65\": a whole number from 2 to 64 expected"},
      {{"png", "@m.mtx", "@p.png", "--layer", "0"},
       "bad layer \"0\": a whole number from 1 to 3 expected"},
      {{"png", "@m.mtx", "@p.png", "--layer", "+2"},
       "bad layer \"+2\": a whole number from 1 to 3 expected"},
      {{"png", "@m.mtx", "@p.png", "--layer"}, "the option \"--layer\" needs a value"},
      {{"png", "--cell", "4", "@m.mtx", "@p.png", "--cell", "5"},
       "the option \"--cell\" is given twice"},
      {{"tmx", "@m.mtx", "@p.tmx", "--layer", "2"}, "\"tmx\" does not take the option \"--layer\""},
      {{"png", "@m.mtx", "--cell", "4"}, "wrong number of arguments for \"png\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(run.err.startsWith(QByteArray("kletkograf-cli: ") + c.problem + "\nUsage:\n"))
        << run.err.toStdString();
    EXPECT_FALSE(Exists("p.png"));
    EXPECT_FALSE(Exists("p.tmx"));
  }
}

// The executable draws without a display and without any platform plugin.
TEST_F(CliPngTest, ExecutableNeedsNoDisplay) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(KLETKO_CLI_BINARY),
                Resolve({"png", "@m.mtx", "-", "--layer", "2", "--cell", "3"}));
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  QImage picture;
  ASSERT_TRUE(picture.loadFromData(process.readAllStandardOutput(), "PNG"));
  EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32),
            FieldPicture(document_, 2, 3, 1, 1, 7, 5));
}

// The limits at their edges, asked without drawing: 16 384 pixels a side, 512 MB of pixels.
TEST(PictureFitsTest, SideAndMemoryLimits) {
  const struct {
    int columns;
    int rows;
    int cell;
    bool fits;
  } cases[] = {
      {1000, 2, 16, true},      // 16 000 pixels wide
      {1000, 2, 17, false},     // 17 000 pixels wide
      {2, 1000, 17, false},     // 17 000 pixels high
      {1000, 1000, 11, true},   // 484 MB
      {1000, 1000, 12, false},  // 576 MB
      {1, 1, 2, true},         {0, 5, 8, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureFits(c.columns, c.rows, c.cell), c.fits)
        << c.columns << " x " << c.rows << " at " << c.cell;
  }
}

}  // namespace
}  // namespace kletko::cli::testing
