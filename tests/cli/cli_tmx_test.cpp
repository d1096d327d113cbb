// tmx writes a TMX map and its tileset picture, both or neither; from-tmx reads it back.
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <cstring>

#include "cli_fixture.h"
#include "document.h"
#include "drawing_surface.h"
#include "field_painting.h"
#include "label_codec.h"
#include "run_cli.h"
#include "tmx_writer.h"

namespace kletko::cli::testing {
using interop::BuildTmxMap;
using interop::SymbolSheetPath;
namespace {

class CliTmxTest : public CliTest {
 protected:
  // Lists every entry of the test directory, hidden ones included but not "." and "..", so a test
  // can compare listings taken before and after a run and see that nothing was left behind.
  QStringList Listing() const {
    return QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }
};

// Layer 1 takes the first six bytes and layer 2 the next six, each row by row. With firstgid 1,
// every code is written as code + 1, so 0x00 becomes 1, 0x07 becomes 8 and 0xff becomes 256; TMX
// keeps gid 0 to mean an empty tile. Each row of the CSV except the last ends with a comma. The
// 128 x 128 picture is 16 columns and 16 rows of 8 px tiles.
TEST_F(CliTmxTest, MapHoldsEveryLayerAsCsvOfCodesPlusOne) {
  const QByteArray cells = QByteArray::fromHex(
      "00 01 ff  07 00 02"
      "0a 0b 0c  0d 0e 0f");
  Write("level.mtx", MatrixFileBytes(3, 2, 2, cells, Zeros(51200)));
  const CliRun run = Run({"tmx", "@level.mtx", "@level.tmx", "--cell", "8"});
  ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
  // The map goes to a file only; nothing is printed.
  EXPECT_EQ(run.out, QByteArray());
  // The whole file is compared byte for byte. nextlayerid is the layer count plus one, and there
  // is no tile element because no label is set.
  EXPECT_EQ(
      QString::fromUtf8(Read("level.tmx")),
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
                     "renderorder=\"right-down\" "
                     "width=\"3\" height=\"2\" tilewidth=\"8\" tileheight=\"8\" infinite=\"0\" "
                     "nextlayerid=\"3\" nextobjectid=\"1\">\n"
                     " <tileset firstgid=\"1\" name=\"symbols\" tilewidth=\"8\" tileheight=\"8\" "
                     "tilecount=\"256\" columns=\"16\">\n"
                     "  <image source=\"level-symbols.png\" width=\"128\" height=\"128\"/>\n"
                     " </tileset>\n"
                     " <layer id=\"1\" name=\"Слой 1\" width=\"3\" height=\"2\">\n"
                     "  <data encoding=\"csv\">\n1,2,256,\n8,1,3\n</data>\n"
                     " </layer>\n"
                     " <layer id=\"2\" name=\"Слой 2\" width=\"3\" height=\"2\">\n"
                     "  <data encoding=\"csv\">\n11,12,13,\n14,15,16\n</data>\n"
                     " </layer>\n"
                     "</map>\n"));
}

// Each tile of the tileset picture, code c in column c % 16 and row c / 16, is the code's cell
// as the field draws it alone with background around it, cut to its square: no tile holds
// anything of the tiles beside it, nor the outer edges of the sheet's last column and row.
TEST_F(CliTmxTest, SheetTilesAreLoneCellsInCodeOrder) {
  QByteArray shapes = ShapePattern(3);
  // Sets the first field of every element of all 256 symbols to a kind from 1 to 4, in turn, so
  // each tile has something drawn. The rest of each element keeps the bytes ShapePattern gave it.
  for (int element = 0; element < 256 * kElementsPerSymbol; ++element)
    shapes[element * kFieldsPerElement] = static_cast<char>(1 + element % 4);  // drawn kinds
  Write("level.mtx", MatrixFileBytes(2, 2, 1, Zeros(4), shapes));
  // Small, odd and large cell sizes. The sheet is always 16 tiles a side, so 5 px gives an 80 x 80
  // picture.
  for (const int cell : {2, 5, 16}) {
    ASSERT_EQ(Run({"tmx", "@level.mtx", "@level.tmx", "--cell", QString::number(cell)}).exit_code,
              0);
    QImage sheet;
    ASSERT_TRUE(sheet.loadFromData(Read("level-symbols.png"), "PNG"));
    ASSERT_EQ(sheet.size(), QSize(16 * cell, 16 * cell));
    // Brings the decoded PNG to 32-bit RGB before the tiles are compared with the field's image.
    sheet = sheet.convertToFormat(QImage::Format_RGB32);
    for (int code = 0; code < 256; ++code) {
      Document lone;
      Symbol symbol;
      // Takes the code's shape bytes from the same offset at which they lie in the matrix file's
      // shape block.
      std::memcpy(&symbol, shapes.constData() + code * kShapeBytesPerCode, sizeof symbol);
      lone.SetShapes(code, symbol);
      lone.Geometry().SetWidth(1);
      lone.Geometry().SetHeight(1);
      // The one cell holds the code under test, on layer 1. With a view of 2 x 2 cells, the field
      // draws it in the top-left square and background on the other three.
      lone.SetCell(1, 1, 1, static_cast<uint8_t>(code));
      lone.Geometry().SetViewWidth(2);
      lone.Geometry().SetViewHeight(2);
      DrawingSurface field(QSize(2 * cell, 2 * cell), 1, qRgb(171, 171, 171));
      PaintField(lone, field);
      // For example, code 37 at 5 px is cut from x = 37 % 16 * 5 = 25, y = 37 / 16 * 5 = 10.
      ASSERT_EQ(sheet.copy(code % 16 * cell, code / 16 * cell, cell, cell),
                field.Image().copy(0, 0, cell, cell))
          << "code " << code << ", " << cell << " px";
    }
  }
}

TEST_F(CliTmxTest, LabelsBecomeTileProperties) {
  Document document;
  document.Geometry().SetWidth(1);
  document.Geometry().SetHeight(1);
  // Ampersand, less-than and double quote must be escaped in the attribute and must come back as
  // they were.
  document.SetLabel(5, TextToLabel(QStringLiteral("Стена&<\"")));
  document.SetLabel(200, TextToLabel(QStringLiteral("a")));
  const QByteArray map = BuildTmxMap(document, 16, QStringLiteral("m-symbols.png"));
  QXmlStreamReader xml(map);
  QStringList found;
  // Stays -1 until a tile element is read. Each property is credited to the tile read last before
  // it.
  int tile = -1;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement)
      continue;
    if (xml.name() == QLatin1String("tile"))
      tile = xml.attributes().value(QLatin1String("id")).toInt();
    if (xml.name() == QLatin1String("property")) {
      found << QStringLiteral("%1 %2=%3")
                   .arg(tile)
                   .arg(xml.attributes().value(QLatin1String("name")),
                        xml.attributes().value(QLatin1String("value")));
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // Only labelled codes get a property, in code order, so 5 comes before 200. The escaped
  // characters read back unchanged.
  EXPECT_EQ(found, (QStringList{QStringLiteral("5 label=Стена&<\""), "200 label=a"}));
}

TEST_F(CliTmxTest, SheetIsNamedAfterTheMap) {
  const struct {
    const char* map;
    const char* sheet;
  } cases[] = {{"level.tmx", "level-symbols.png"},
               {"dir/a.b.tmx", "dir/a.b-symbols.png"},
               {"/x/map", "/x/map-symbols.png"},
               {"карта.tmx", "карта-symbols.png"}};
  // Only the last extension is replaced ("a.b.tmx" gives "a.b-symbols.png"), a name with no
  // extension has the suffix added, and the directory and non-ASCII characters are kept.
  for (const auto& c : cases)
    EXPECT_EQ(SymbolSheetPath(QString::fromUtf8(c.map)), QString::fromUtf8(c.sheet));
}

// Every size and layer count comes back cell for cell, and with the symbols given back the
// matrix file comes back byte for byte.
TEST_F(CliTmxTest, RoundTripGivesBackEveryCell) {
  const struct {
    int width;
    int height;
    int layers;
  } cases[] = {{1, 1, 1},    {1, 1, 2},     {1, 1, 3},      {1, 1000, 1},
               {1000, 1, 2}, {300, 200, 3}, {1000, 1000, 3}};
  // A different seed for each case, so no two cases share cell or shape bytes.
  int seed = 0;
  for (const auto& c : cases) {
    ++seed;
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " x " << c.layers);
    // The cell count is computed as qsizetype: 1000 x 1000 x 3 gives 3,000,000 pattern bytes.
    const QByteArray matrix = MatrixFileBytes(
        c.width, c.height, c.layers, Pattern(qsizetype{c.width} * c.height * c.layers, seed),
        ShapePattern(seed));
    Write("in.mtx", matrix);
    // Saves the symbols to their own file first, so that from-tmx can be given them back and
    // rebuild the shape block exactly.
    ASSERT_EQ(Run({"tls", "@in.mtx", "@in.tls"}).exit_code, 0);
    const CliRun to_map = Run({"tmx", "@in.mtx", "@map.tmx", "--cell", "2"});
    ASSERT_EQ(to_map.exit_code, 0) << to_map.err.toStdString();
    const CliRun back = Run({"from-tmx", "@map.tmx", "@out.mtx", "@in.tls"});
    ASSERT_EQ(back.exit_code, 0) << back.err.toStdString();
    // EXPECT_TRUE keeps a failure from printing both multi-megabyte arrays.
    EXPECT_TRUE(Read("out.mtx") == matrix);
  }
}

TEST_F(CliTmxTest, StandardOutputIsRefusedAsUsage) {
  Write("m.mtx", MatrixFileBytes(2, 2, 1, Zeros(4), Zeros(51200)));
  const CliRun run = Run({"tmx", "@m.mtx", "-"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_TRUE(run.err.startsWith(
      "kletkograf-cli: a map cannot go to standard output: its tileset picture is a second "
      "file\nUsage:\n"));
  EXPECT_EQ(run.out, QByteArray());
  // A "-" output would name its picture "--symbols.png"; none may appear.
  EXPECT_FALSE(Exists("--symbols.png"));
}

// When the map cannot be written, the picture written before it is taken back: removed when it
// is new, its old bytes put back when it replaced a file.
TEST_F(CliTmxTest, FailedMapTakesThePictureBack) {
  Write("m.mtx", MatrixFileBytes(2, 2, 1, Zeros(4), Zeros(51200)));
  // A directory under the map's name, which cannot be replaced by a file.
  ASSERT_TRUE(QDir(dir_->path()).mkdir(QStringLiteral("folder.tmx")));
  // A symbolic link into a directory that does not exist, so opening the map for writing fails.
  ASSERT_TRUE(QFile::link(Path("missing/dir/x.tmx"), Path("dangling.tmx")));
  const QStringList before = Listing();

  const CliRun folder = Run({"tmx", "@m.mtx", "@folder.tmx"});
  EXPECT_EQ(folder.exit_code, 1);
  EXPECT_EQ(folder.err,
            ("kletkograf-cli: " + Path("folder.tmx") + ": is not a regular file\n").toUtf8());
  const CliRun dangling = Run({"tmx", "@m.mtx", "@dangling.tmx"});
  EXPECT_EQ(dangling.exit_code, 1);
  EXPECT_EQ(dangling.err,
            ("kletkograf-cli: " + Path("dangling.tmx") + ": cannot be written\n").toUtf8());
  // Both failures leave the directory as it was, so the picture written before each map was
  // removed.
  EXPECT_EQ(Listing(), before);

  Write("dangling-symbols.png", "old picture");
  EXPECT_EQ(Run({"tmx", "@m.mtx", "@dangling.tmx"}).exit_code, 1);
  // With a picture already in place, the failed run puts its old bytes back instead of deleting
  // it.
  EXPECT_EQ(Read("dangling-symbols.png"), "old picture");
}

// The picture's name goes into the map, so a map name whose characters XML cannot hold, or one
// with no stem to name the picture after, is bad usage; nothing is written.
TEST_F(CliTmxTest, MapNamesThatCannotNameThePictureAreBadUsage) {
  Write("m.mtx", MatrixFileBytes(2, 2, 1, Zeros(4), Zeros(51200)));
  ASSERT_TRUE(QDir(dir_->path()).mkdir(QStringLiteral("sub")));
  const QStringList before = Listing();
  // %1 is the code point in four upper-case hex digits, for example 0001 or DC00.
  const QString xml_cannot = QStringLiteral(
      "\" holds the character U+%1, which a TMX map cannot carry in the name of its tileset "
      "picture");
  const QString no_stem =
      QStringLiteral("\" has nothing before its extension to name its tileset picture after");
  const struct {
    QString name;
    // How the name shows in the error line: control characters and the lone surrogate appear as
    // U+FFFD, while U+FFFE and U+FFFF appear as they are.
    QString shown;
    QString problem;
  } cases[] = {
      {QStringLiteral("a\x01"
                      "b.tmx"),
       QStringLiteral("a\uFFFD"
                      "b.tmx"),
       xml_cannot.arg("0001")},
      {QStringLiteral("\x1f.tmx"), QStringLiteral("\uFFFD.tmx"), xml_cannot.arg("001F")},
      {QStringLiteral("a\uFFFE.tmx"), QStringLiteral("a\uFFFE.tmx"), xml_cannot.arg("FFFE")},
      {QStringLiteral("\uFFFF.tmx"), QStringLiteral("\uFFFF.tmx"), xml_cannot.arg("FFFF")},
      {QStringLiteral("lone") + QChar(0xDC00) + ".tmx", QStringLiteral("lone\uFFFD.tmx"),
       xml_cannot.arg("DC00")},
      {QStringLiteral(".tmx"), QStringLiteral(".tmx"), no_stem},
      {QStringLiteral("sub/.tmx"), QStringLiteral("sub/.tmx"), no_stem},
      {QStringLiteral("sub/"), QStringLiteral("sub/"), no_stem},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem.toStdString());
    const CliRun run = Run({"tmx", "@m.mtx", "@" + c.name});
    EXPECT_EQ(run.exit_code, 2);
    // The name is shown with the test directory in front, as Path gives it.
    const QString line = "kletkograf-cli: the map name \"" + Path(c.shown) + c.problem + "\n";
    EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(line + "Usage:\n"))
        << run.err.left(300).toStdString();
    EXPECT_EQ(Listing(), before);
  }
  // Bad usage also when the name comes as the process's raw bytes, as the others are checked.
  QBuffer out;
  QBuffer err;
  out.open(QIODevice::WriteOnly);
  err.open(QIODevice::WriteOnly);
  const QByteArray raw_name = QFile::encodeName(Path("x")) + "\xef\xbf\xbf.tmx";  // U+FFFF
  // The raw entry takes byte arrays and writes to the two buffers instead of the process's
  // streams; it returns the exit code.
  EXPECT_EQ(RunCliOnRawArguments({"tmx", QFile::encodeName(Path("m.mtx")), raw_name}, out, err), 2);
  EXPECT_TRUE(err.data().contains("U+FFFF")) << err.data().toStdString();
  EXPECT_EQ(Listing(), before);
}

// Characters that XML holds, escaped where they must be, come back from the map as the
// picture's name, so the map points to the picture written beside it.
TEST_F(CliTmxTest, MapNamesThatXmlHoldsNameThePicture) {
  Write("m.mtx", MatrixFileBytes(2, 2, 1, Zeros(4), Zeros(51200)));
  // All of these are characters that XML 1.0 allows: tab, LF and CR among the controls, and the
  // noncharacters U+FDD0 and U+1FFFE. U+FFFE, U+FFFF and surrogates are not allowed. The emoji
  // takes two UTF-16 units.
  const QString names[] = {
      QStringLiteral("tab\there"),       QStringLiteral("line\nfeed"),
      QStringLiteral("cr\rx"),           QStringLiteral("del\x7f"),
      QStringLiteral("nel\u0085"),       QStringLiteral("fdd0\uFDD0"),
      QStringLiteral("smile\U0001F600"), QStringLiteral("plane1\U0001FFFE"),
      QStringLiteral("&<>\"'"),          QStringLiteral("a.b.c"),
  };
  for (const QString& stem : names) {
    SCOPED_TRACE(stem.toStdString());
    const CliRun run = Run({"tmx", "@m.mtx", "@" + stem + ".tmx"});
    ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
    QXmlStreamReader xml(Read(stem + ".tmx"));
    QString source;
    while (!xml.atEnd()) {
      // Keeps the source of the last image element read; the map has only one.
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("image"))
        source = xml.attributes().value(QLatin1String("source")).toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(source, stem + "-symbols.png");
    EXPECT_TRUE(Exists(source));
    // The map reads back without a symbols file.
    EXPECT_EQ(Run({"from-tmx", "@" + stem + ".tmx", "@back.mtx"}).exit_code, 0);
  }
}

TEST_F(CliTmxTest, RefusesBeforeWritingAnything) {
  Write("m.mtx", MatrixFileBytes(2, 2, 1, Zeros(4), Zeros(51200)));
  // Height 0: a valid file that has no cells.
  Write("flat.mtx", MatrixFileBytes(4, 0, 1, {}, Zeros(51200)));
  // The picture beside the map would replace the matrix itself.
  ASSERT_EQ(link(QFile::encodeName(Path("m.mtx")).constData(),
                 QFile::encodeName(Path("x-symbols.png")).constData()),
            0);
  const QStringList before = Listing();
  const struct {
    QStringList args;
    QString line;
  } cases[] = {
      {{"tmx", "@m.mtx", "@x.tmx"},
       Path("x-symbols.png") + ": is the same file as the input " + Path("m.mtx")},
      {{"tmx", "@flat.mtx", "@y.tmx"},
       Path("flat.mtx") + ": has no cells to draw (width, height or layer count 0)"},
      {{"tmx", "@absent.mtx", "@y.tmx"}, Path("absent.mtx") + ": no such file"},
  };
  for (const auto& c : cases) {
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.exit_code, 1);
    // Exact message with exit 1 and no usage text. These are failures of the files, not of the
    // usage.
    EXPECT_EQ(QString::fromUtf8(run.err), "kletkograf-cli: " + c.line + "\n");
    // Every refusal comes before the picture is written, so even the hard link is left in place.
    EXPECT_EQ(Listing(), before);
  }
}

}  // namespace
}  // namespace kletko::cli::testing
