// from-tmx reads maps as another tile editor writes them, and refuses every map it cannot take
// with one line naming the reason, writing nothing.
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <string>

#include "cli_fixture.h"

namespace kletko::cli::testing {
namespace {

// Tile ids as 32-bit little-endian numbers, as base64 layer data holds them.
QByteArray TileBytes(const QList<quint32>& gids) {
  // Four bytes per id, written at offset 4k; gid 256, for example, becomes 00 01 00 00.
  QByteArray bytes(gids.size() * 4, '\0');
  for (qsizetype k = 0; k < gids.size(); ++k)
    qToLittleEndian(gids[k], bytes.data() + k * 4);
  return bytes;
}

// A zlib stream: qCompress's output without its 4-byte size prefix.
QByteArray Zlib(const QByteArray& bytes) {
  // qCompress puts a 4-byte big-endian length of the uncompressed data in front of the zlib
  // stream, and mid(4) drops it.
  return qCompress(bytes).mid(4);
}

// A gzip member built from its parts: the 10-byte head, the raw deflate stream (the zlib stream
// without its 2-byte head and 4-byte check), then CRC-32 and size, both little-endian.
QByteArray Gzip(const QByteArray& bytes) {
  const QByteArray zlib = Zlib(bytes);
  QByteArray gzip = QByteArray::fromHex("1f8b0800000000000003");
  // Example: a 20-byte zlib stream gives mid(2, 14), bytes 2 to 15, which is the deflate data
  // without the zlib head and its trailing check.
  gzip += zlib.mid(2, zlib.size() - 6);
  char tail[8];
  // zlib's crc32 is started from 0 and runs over the uncompressed bytes, as the gzip trailer
  // needs.
  qToLittleEndian(static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()),
                                             static_cast<uInt>(bytes.size()))),
                  tail);
  // The trailer's size field is the uncompressed length; the test inputs are only a few dozen
  // bytes, so the cast loses nothing.
  qToLittleEndian(static_cast<quint32>(bytes.size()), tail + 4);
  return gzip + QByteArray(tail, 8);
}

// A 3 x 2 map with the given tilesets and layers, in the shape such editors write.
QByteArray Map(const QByteArray& tilesets, const QByteArray& layers, int width = 3, int height = 2,
               const QByteArray& extra = {}) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
         "renderorder=\"right-down\" width=\"" +
         QByteArray::number(width) + "\" height=\"" + QByteArray::number(height) +
         "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"3\" "
         "nextobjectid=\"1\"" +
         extra +
         ">\n"
         " <editorsettings><export target=\"x.csv\" format=\"csv\"/></editorsettings>\n"
         " <properties><property name=\"music\" value=\"a.ogg\"/></properties>\n" +
         tilesets + layers + "</map>\n";
}

QByteArray Layer(const QByteArray& data_attributes, const QByteArray& text,
                 const QByteArray& name = "Ground") {
  return " <layer id=\"1\" name=\"" + name +
         "\" width=\"3\" height=\"2\">\n"
         "  <properties><property name=\"solid\" type=\"bool\" value=\"true\"/></properties>\n"
         "  <data " +
         data_attributes + ">" + text + "</data>\n </layer>\n";
}

QByteArray Base64Layer(const QByteArray& compression, const QByteArray& payload) {
  // An empty `compression` leaves the attribute out rather than writing compression="".
  const QByteArray attributes = compression.isEmpty()
                                    ? "encoding=\"base64\""
                                    : "encoding=\"base64\" compression=\"" + compression + "\"";
  // The base64 text sits between a line feed and blanks, as such editors write it, so the importer
  // must skip whitespace around it.
  return Layer(attributes, "\n   " + payload.toBase64() + "\n  ");
}

// firstgid 1: a gid g becomes code g - 1.
const QByteArray kTileset = " <tileset firstgid=\"1\" source=\"terrain.tsx\"/>\n";

// `count` attributes a0="1" a1="1" ..., each after a blank.
QByteArray Attributes(int count, int first = 0) {
  // Example: Attributes(2, 5) gives a5="1" a6="1".
  QByteArray attributes;
  for (int k = first; k < first + count; ++k)
    attributes += " a" + QByteArray::number(k) + "=\"1\"";
  return attributes;
}

// `count` namespace declarations xmlns:p0="urn:0" ..., each after a blank.
QByteArray Namespaces(int count, int first = 0) {
  QByteArray declarations;
  for (int k = first; k < first + count; ++k)
    declarations += " xmlns:p" + QByteArray::number(k) + "=\"urn:" + QByteArray::number(k) + "\"";
  return declarations;
}

// `depth` elements, each inside the one before.
QByteArray Nested(int depth) {
  // Example: Nested(2) gives <n><n></n></n>.
  return QByteArray("<n>").repeated(depth) + QByteArray("</n>").repeated(depth);
}

// The map in UTF-16, little-endian, after its byte order mark.
QByteArray Utf16(const QByteArray& utf8) {
  const QString text = QString::fromUtf8(utf8);
  // Each UTF-16 code unit becomes two bytes, so every ASCII character brings a zero byte. The
  // "UTF-16" refusal case depends on that zero byte.
  return QByteArray("\xff\xfe", 2) +
         QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Markup that fills the map up to `offset` bytes from its start, in a comment before <map>.
QByteArray PaddedTo(qsizetype offset, const QByteArray& rest) {
  const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--";
  // The 4 subtracted is the length of "-->\n", so `rest` begins exactly at byte `offset`. Example:
  // offset 65436 gives 65436 - 42 - 4 dots after the 42-byte head. The tests put markup near byte
  // 65536, which their case names call the end of the first read.
  return head + QByteArray(offset - head.size() - 4, '.') + "-->\n" + rest;
}

class CliFromTmxTest : public CliTest {
 protected:
  // The cells of the matrix that from-tmx made of `map`.
  QByteArray Imported(const QByteArray& map, int width = 3, int height = 2, int layers = 1) {
    // Runs without a symbol file, so the matrix must be the 14-byte head, the cells, then a shape
    // block of 51200 zero bytes. For the default 3 x 2 x 1 map the cells are bytes 14 to 19.
    Write("in.tmx", map);
    const CliRun run = Run({"from-tmx", "@in.tmx", "@out.mtx"});
    EXPECT_EQ(run.exit_code, 0) << run.err.toStdString();
    const QByteArray matrix = Read("out.mtx");
    EXPECT_EQ(matrix.left(14), HeadFor(width, height, layers));
    EXPECT_EQ(matrix.mid(14 + width * height * layers), Zeros(51200));
    return matrix.mid(14, width * height * layers);
  }

  QStringList Listing() const {
    // Hidden entries are listed too, so a temporary file left behind by a refused run would still
    // change the listing.
    return QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  // from-tmx refuses `map` with one line giving `reason` (any of Qt's own reasons when null),
  // writes no output and leaves an old one as it was.
  void ExpectRefused(const QByteArray& map, const char* reason) {
    // A run's out.mtx could otherwise hide whether this run wrote one.
    QFile::remove(Path("out.mtx"));  // left by a case that failed before
    Write("in.tmx", map);
    // old.mtx is written again before each case because the second run below targets it.
    Write("old.mtx", "old bytes");
    const CliRun run = Run({"from-tmx", "@in.tmx", "@out.mtx"});
    EXPECT_EQ(run.exit_code, 1);
    // The reason is preceded by the tool's name and the full input path, and ends with one line
    // feed.
    const QString prefix = "kletkograf-cli: " + Path("in.tmx") + ": ";
    if (reason != nullptr) {
      EXPECT_EQ(QString::fromUtf8(run.err), prefix + QString::fromUtf8(reason) + "\n");
    } else {
      // Qt's parse messages come from Qt's own text, so only the fixed start of the line is
      // compared.
      EXPECT_TRUE(run.err.startsWith((prefix + "is not a well-formed XML file (line ").toUtf8()))
          << run.err.toStdString();
    }
    // Exactly one line feed: the reason never spans lines and no second message follows.
    EXPECT_EQ(run.err.count('\n'), 1);
    EXPECT_FALSE(Exists("out.mtx"));
    // Refusing a map must also leave an existing output untouched, byte for byte.
    EXPECT_EQ(Run({"from-tmx", "@in.tmx", "@old.mtx"}).exit_code, 1);
    EXPECT_EQ(Read("old.mtx"), "old bytes");
  }
};

// Tile id g of the tileset that starts at firstgid f is code g - f; id 0, no tile, is code 0.
TEST_F(CliFromTmxTest, MapsOfAnotherEditorImportWithTheirCodes) {
  // Expected codes with firstgid 1: 1→00, 2→01, 17→10, 256→ff, and both zeros stay 00. Every case
  // below holds these six gids in a different encoding.
  const QList<quint32> gids{0, 1, 2, 17, 0, 256};
  const QByteArray codes = QByteArray::fromHex("00 00 01 10 00 ff");
  const struct {
    const char* name;
    QByteArray map;
  } cases[] = {
      {"csv", Map(kTileset, Layer("encoding=\"csv\"", "\n0,1,2,\n17,0,256\n"))},
      {"csv on one line, blanks around",
       Map(kTileset, Layer("encoding=\"csv\"", " 0 ,1,2,17 ,0,256 "))},
      {"base64", Map(kTileset, Base64Layer("", TileBytes(gids)))},
      {"base64 zlib", Map(kTileset, Base64Layer("zlib", Zlib(TileBytes(gids))))},
      {"base64 gzip", Map(kTileset, Base64Layer("gzip", Gzip(TileBytes(gids))))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SCOPED_TRACE names the failing case, since all cases share one assertion.
    EXPECT_EQ(Imported(c.map), codes);
  }
}

// The look over the markup before the XML reader counts only real attributes, nesting and
// namespace declarations, up to their limits, also where a piece of markup spans two reads.
TEST_F(CliFromTmxTest, MarkupWithinTheLimitsIsRead) {
  const QByteArray csv = Layer("encoding=\"csv\"", "1,2,3,4,5,6");
  // The map without its XML declaration line, for cases whose padding brings its own declaration.
  const QByteArray body = Map(kTileset, csv).mid(Map(kTileset, csv).indexOf('\n') + 1);
  // 64 attributes, one value full of "=", ">" and the other quote, blanks around a "=".
  const QByteArray crowded_tileset = " <tileset firstgid = \"1\" name='a=\"b\"=c>d'" +
                                     Attributes(61) + " source=\"terrain.tsx\"/>\n";
  // None of this counts toward the limits: 100 attributes each inside a comment, a processing
  // instruction and a CDATA section (closed by "]]]>", one "]" of text before "]]>"). It also
  // holds 40 + 24 = 64 namespace declarations and 255 nested <n> inside <map>, 256 deep. The
  // crowded tileset has firstgid, name, 61 a-attributes and source, 64 in all.
  const QByteArray lookalikes = "<!-- <x" + Attributes(100) + "> -->\n<?tool" + Attributes(100) +
                                " ?>\n <w><![CDATA[<x" + Attributes(100) + ">]]]></w>\n <w" +
                                Namespaces(40) + "><v" + Namespaces(24, 40) + "/></w>\n" +
                                Nested(255) + "\n";
  const QByteArray cdata_head = "<map width=\"3\" height=\"2\"><w>";
  // The 62 extra attributes plus width and height make 64 on <map>. The CDATA case puts
  // "<![CDATA[" at 65532, so "<![C" falls before byte 65536 and "DATA[" after it.
  const struct {
    const char* name;
    QByteArray map;
  } cases[] = {
      {"at every limit, with markup that looks like more", Map(crowded_tileset, lookalikes + csv)},
      {"a UTF-8 byte order mark", "\xef\xbb\xbf" + Map(kTileset, csv)},
      {"a comment across the first read",
       PaddedTo(65536 - 100, "<!--" + Attributes(100) + "-->" + body)},
      {"64 attributes across the first read",
       PaddedTo(65536 - 200, "<map width=\"3\" height=\"2\"" + Attributes(62) + ">" + kTileset +
                                 csv + "</map>")},
      {"CDATA opening across the first read",
       PaddedTo(65536 - cdata_head.size() - 4, cdata_head + "<![CDATA[<x" + Attributes(100) +
                                                   ">]]></w>" + kTileset + csv + "</map>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // gids 1 to 6 with firstgid 1 give codes 0 to 5.
    EXPECT_EQ(Imported(c.map), QByteArray::fromHex("000102030405"));
  }
}

// Tileset "a" holds ids 1..4, tileset "b" starts at 5; given out of order on purpose.
const QByteArray kTwoTilesets =
    " <tileset firstgid=\"5\" name=\"b\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"300\" "
    "columns=\"10\"><image source=\"b.png\" width=\"320\" height=\"960\"/></tileset>\n"
    " <tileset firstgid=\"1\" source=\"a.tsx\"/>\n";

// A map may declare several tilesets as long as its layers use tiles of one of them.
TEST_F(CliFromTmxTest, TilesOfOneOfSeveralTilesetsCountFromItsFirstId) {
  // In the later tileset, firstgid 5, the gids 5, 6 and 260 give codes 0, 1 and 255. The two-layer
  // case gives twelve codes, one layer after the other.
  const struct {
    const char* name;
    QByteArray layers;
    QByteArray codes;
  } cases[] = {
      {"the later tileset", Layer("encoding=\"csv\"", "5,6,0,\n0,260,5"),
       QByteArray::fromHex("00 01 00 00 ff 00")},
      {"the first tileset, in two layers",
       Layer("encoding=\"csv\"", "1,2,0,0,0,0") + Layer("encoding=\"csv\"", "0,0,0,3,4,0"),
       QByteArray::fromHex("00 01 00 00 00 00  00 00 00 02 03 00")},
      {"no tile at all", Layer("encoding=\"csv\"", "0,0,0,0,0,0"), Zeros(6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The layer count follows from the expected codes, 6 cells each: 12 bytes give 2 layers.
    const int layers = static_cast<int>(c.codes.size() / 6);
    EXPECT_EQ(Imported(Map(kTwoTilesets, c.layers), 3, 2, layers), c.codes);
  }
}

// Codes of two tilesets would fold onto each other, and the orientations other than orthogonal
// would set the cells in another shape: such maps are refused.
TEST_F(CliFromTmxTest, MapsThatWouldFoldOrReshapeTheirTilesAreRefused) {
  const QByteArray csv = Layer("encoding=\"csv\"", "1,1,1,1,1,1");
  const QByteArray orthogonal = "orientation=\"orthogonal\"";
  // Cells are scanned row by row with columns and rows counted from 1. In "two tilesets in one
  // layer" the first tile, 5 at column 2 row 1, fixes the tileset, and 4 at column 1 row 2 breaks
  // it. The two-layer case shows the check runs across layers, from Ground's gid 1 to Top's gid 9.
  const struct {
    const char* name;
    QByteArray map;
    const char* reason;
  } cases[] = {
      {"isometric", Map(kTileset, csv).replace(orthogonal, "orientation=\"isometric\""),
       "has the orientation \"isometric\"; only orthogonal maps are taken"},
      {"staggered",
       Map(kTileset, csv)
           .replace(orthogonal,
                    "orientation=\"staggered\" staggeraxis=\"y\" "
                    "staggerindex=\"odd\""),
       "has the orientation \"staggered\"; only orthogonal maps are taken"},
      {"hexagonal",
       Map(kTileset, csv)
           .replace(orthogonal,
                    "orientation=\"hexagonal\" hexsidelength=\"16\" "
                    "staggeraxis=\"x\" staggerindex=\"even\""),
       "has the orientation \"hexagonal\"; only orthogonal maps are taken"},
      {"orientation in another case",
       Map(kTileset, csv).replace(orthogonal, "orientation=\"Orthogonal\""),
       "has the orientation \"Orthogonal\"; only orthogonal maps are taken"},
      {"two tilesets in one layer", Map(kTwoTilesets, Layer("encoding=\"csv\"", "0,5,6,\n4,0,5")),
       "layer \"Ground\": tile id 4 at column 1, row 2 is of the tileset with the firstgid 1, "
       "but the tiles before it are of the one with the firstgid 5; tiles of one tileset are "
       "taken"},
      {"two tilesets in two layers",
       Map(kTwoTilesets, Layer("encoding=\"csv\"", "0,0,0,0,0,1") +
                             Layer("encoding=\"csv\"", "0,0,9,0,0,0", "Top")),
       "layer \"Top\": tile id 9 at column 3, row 1 is of the tileset with the firstgid 5, but "
       "the tiles before it are of the one with the firstgid 1; tiles of one tileset are taken"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(c.map, c.reason);
  }
}

TEST_F(CliFromTmxTest, LayersBecomeMatrixLayersInOrderAndShapesComeFromTheSymbolFile) {
  // The first layer is CSV and the second zlib-packed base64. The mix must still give codes 00 to
  // 0b, layer by layer in file order.
  const QByteArray layers = Layer("encoding=\"csv\"", "1,2,3,4,5,6", "a") +
                            Base64Layer("zlib", Zlib(TileBytes({7, 8, 9, 10, 11, 12})));
  Write("in.tmx", Map(kTileset, layers));
  // The symbol file is 9 x 9 x 1, unlike the map. The expected matrix keeps the map's 3 x 2 x 2
  // and takes only the shape block ShapePattern(5) from it.
  Write("s.tls", SymbolFileBytes(9, 9, 1, ShapePattern(5)));
  const CliRun run = Run({"from-tmx", "@in.tmx", "@out.mtx", "@s.tls"});
  ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
  EXPECT_EQ(
      Read("out.mtx"),
      MatrixFileBytes(3, 2, 2, QByteArray::fromHex("000102030405060708090a0b"), ShapePattern(5)));
}

TEST_F(CliFromTmxTest, StandardOutputTakesTheMatrix) {
  Write("in.tmx", Map(kTileset, Layer("encoding=\"csv\"", "1,1,1,1,1,2")));
  // "-" as the output sends the matrix to standard output instead of a file.
  const CliRun run = Run({"from-tmx", "@in.tmx", "-"});
  EXPECT_EQ(run.exit_code, 0);
  // The one gid 2 is the only code 01.
  EXPECT_EQ(run.out, MatrixFileBytes(3, 2, 1, QByteArray::fromHex("000000000001"), Zeros(51200)));
}

// Each map is refused with its reason; no output file appears and an old one stays.
TEST_F(CliFromTmxTest, RefusedMapsLeaveNoOutput) {
  const QByteArray csv = Layer("encoding=\"csv\"", "1,1,1,1,1,1");
  const QByteArray laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE map [\n <!ENTITY a \"aaaaaaaaaa\">\n"
      " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
      " <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
      " <!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
      " <!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
      " <!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n"
      " <!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n"
      " <!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">\n"
      " <!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">\n]>\n"
      "<map width=\"3\" height=\"2\"><layer name=\"&i;\"><data encoding=\"csv\">1,1,1,1,1,1"
      "</data></layer></map>\n";
  const QByteArray external =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE map [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
      "<map width=\"3\" height=\"2\"><layer name=\"&x;\"/></map>\n";
  // The DOCTYPE comes before the XML declaration, so Qt's own error is expected, hence the null
  // reason below.
  const QByteArray dtd_first = "<!DOCTYPE map SYSTEM \"map.dtd\">" + Map(kTileset, csv);
  const QByteArray obj =
      " <objectgroup id=\"2\" name=\"Things\"><object id=\"1\" x=\"0\" "
      "y=\"0\"/></objectgroup>\n";
  // The chunk sits inside <data> text; the "infinite" case uses it with infinite="1", the "chunks"
  // case with infinite="0".
  const QByteArray chunked = Layer("encoding=\"csv\"",
                                   "<chunk x=\"0\" y=\"0\" width=\"3\" height=\"2\">1,1,1,1,1,1"
                                   "</chunk>");
  // Six ids, 24 bytes, fill the 3 x 2 map exactly; seven ids, 28 bytes, are one too many.
  const QByteArray ok_tiles = TileBytes({1, 1, 1, 1, 1, 1});
  const QByteArray long_tiles = TileBytes({1, 1, 1, 1, 1, 1, 1});
  // Worked values: 99999999999 is above 4294967295, the largest 32-bit number. 2147483650 is 2^31
  // + 2, at cell 5, column 2 row 2. 257 - firstgid 1 is tile 256, past code 255. 268435456 is
  // 2^28; firstgid 268435450 plus 255 would reach 268435705. The zlib and gzip cases unpack 28 or
  // 20 bytes where 24 are expected. Attribute counts: 1 + 64, 2 + 63 and 64 then 65 are each one
  // over or at the limit, and 40 + 25 namespaces exceed 64.
  const struct {
    const char* name;
    QByteArray map;
    const char* reason;
  } cases[] = {
      {"not XML", "hello", "is not a well-formed XML file (line 1: Start tag expected.)"},
      {"cut short", Map(kTileset, csv).left(200), nullptr},
      {"billion laughs", laughs,
       "has a document type declaration with an internal subset (line 2); entities are not "
       "expanded, so it is refused"},
      {"external entity", external,
       "has a document type declaration with an internal subset (line 2); entities are not "
       "expanded, so it is refused"},
      // Qt reads the declaration, then finds the XML declaration after it.
      {"external DTD before the XML declaration", dtd_first, nullptr},
      {"undeclared entity", Map(kTileset, Layer("encoding=\"csv\"", "1,1,1,&x;,1,1")),
       "uses the entity \"x\" (line 8); only the five predefined entities and character "
       "references are taken"},
      {"no map", "<tileset firstgid=\"1\"/>", "is not a TMX map (no <map> element)"},
      {"infinite", Map(kTileset, chunked, 3, 2, " infinite=\"1\"").replace(" infinite=\"0\"", ""),
       "is an infinite map; only fixed-size maps are taken"},
      {"chunks", Map(kTileset, chunked),
       "layer \"Ground\" holds chunks; only fixed-size maps are taken"},
      {"width 0", Map(kTileset, csv, 0), "has a width of \"0\"; 1 to 1000 is taken"},
      {"height 1001", Map(kTileset, csv, 3, 1001), "has a height of \"1001\"; 1 to 1000 is taken"},
      {"no tile layer", Map(kTileset, {}), "has no tile layer"},
      {"four layers", Map(kTileset, csv + csv + csv + csv), "has more than 3 tile layers"},
      {"object layer", Map(kTileset, csv + obj), "has an object layer; only tile layers are taken"},
      {"image layer", Map(kTileset, csv + " <imagelayer id=\"3\" name=\"sky\"/>\n"),
       "has an image layer; only tile layers are taken"},
      {"group layer", Map(kTileset, " <group id=\"4\" name=\"g\">" + csv + "</group>\n"),
       "has a group layer; only tile layers are taken"},
      {"layer size",
       Map(kTileset, csv)
           .replace("width=\"3\" height=\"2\">\n  <prop", "width=\"4\" height=\"2\">\n  <prop"),
       "layer \"Ground\" is 4 x 2, but the map is 3 x 2"},
      {"no data", Map(kTileset, " <layer id=\"1\" name=\"Ground\"/>\n"),
       "layer \"Ground\" has no data"},
      {"XML tiles",
       Map(kTileset, Layer("", "<tile gid=\"1\"/><tile/><tile/><tile/><tile/><tile/>")),
       "layer \"Ground\" holds XML <tile> elements; CSV or base64 data is taken"},
      {"no encoding", Map(kTileset, Layer("", "1,1,1,1,1,1")),
       "layer \"Ground\" holds XML <tile> elements; CSV or base64 data is taken"},
      {"zstd", Map(kTileset, Base64Layer("zstd", ok_tiles)),
       "layer \"Ground\" has the compression \"zstd\"; none, zlib or gzip is taken"},
      {"compressed csv", Map(kTileset, Layer("encoding=\"csv\" compression=\"zlib\"", "1")),
       "layer \"Ground\" has the compression \"zlib\"; none, zlib or gzip is taken"},
      {"hex", Map(kTileset, Layer("encoding=\"hex\"", "01")),
       "layer \"Ground\" has the data encoding \"hex\"; csv or base64 is taken"},
      {"letter in csv", Map(kTileset, Layer("encoding=\"csv\"", "1,1,x,1,1,1")),
       "layer \"Ground\": bad CSV data (\"x\" where a number is expected)"},
      {"sign in csv", Map(kTileset, Layer("encoding=\"csv\"", "1,1,-1,1,1,1")),
       "layer \"Ground\": bad CSV data (\"-\" where a number is expected)"},
      {"empty csv field", Map(kTileset, Layer("encoding=\"csv\"", "1,,1,1,1,1")),
       "layer \"Ground\": bad CSV data (\",\" where a number is expected)"},
      {"huge csv number", Map(kTileset, Layer("encoding=\"csv\"", "1,1,99999999999,1,1,1")),
       "layer \"Ground\": bad CSV data (a number beyond 32 bits)"},
      {"short csv", Map(kTileset, Layer("encoding=\"csv\"", "1,1,1,1,1")),
       "layer \"Ground\" holds 5 tiles, but the map has 6 cells"},
      {"long csv", Map(kTileset, Layer("encoding=\"csv\"", "1,1,1,1,1,1,1,1")),
       "layer \"Ground\" holds 8 tiles, but the map has 6 cells"},
      {"bad base64", Map(kTileset, Layer("encoding=\"base64\"", "AAAA*AAA")),
       "layer \"Ground\": bad base64 data"},
      {"long base64", Map(kTileset, Base64Layer("", long_tiles)),
       "layer \"Ground\" holds 7 tiles, but the map has 6 cells"},
      {"broken zlib", Map(kTileset, Base64Layer("zlib", "not a zlib stream")),
       "layer \"Ground\": the zlib data cannot be unpacked"},
      {"zlib too long", Map(kTileset, Base64Layer("zlib", Zlib(long_tiles))),
       "layer \"Ground\": the zlib data cannot be unpacked"},
      {"gzip too short", Map(kTileset, Base64Layer("gzip", Gzip(ok_tiles.left(20)))),
       "layer \"Ground\": the gzip data cannot be unpacked"},
      {"zlib given as gzip", Map(kTileset, Base64Layer("gzip", Zlib(ok_tiles))),
       "layer \"Ground\": the gzip data cannot be unpacked"},
      {"flipped tile", Map(kTileset, Layer("encoding=\"csv\"", "1,1,1,1,2147483650,1")),
       "layer \"Ground\" has a flipped or rotated tile at column 2, row 2; flags are not taken"},
      {"before every tileset",
       Map(" <tileset firstgid=\"10\" source=\"a.tsx\"/>\n",
           Layer("encoding=\"csv\"", "10,3,0,0,0,0")),
       "layer \"Ground\": tile id 3 at column 2, row 1 belongs to no tileset"},
      {"beyond 256 tiles", Map(kTileset, Layer("encoding=\"csv\"", "1,1,1,257,1,1")),
       "layer \"Ground\": tile id 257 at column 1, row 2 is tile 256 of its tileset; codes 0 to "
       "255 are taken"},
      // The ids after the first tile of a tileset whose 256 tiles reach the flag bits.
      {"the rotation bit right after a tileset's tiles",
       Map(" <tileset firstgid=\"268435450\" source=\"a.tsx\"/>\n",
           Layer("encoding=\"csv\"", "268435450,268435455,0,0,0,268435456")),
       "layer \"Ground\" has a flipped or rotated tile at column 3, row 2; flags are not taken"},
      {"the next tileset's first id after tiles of the one before",
       Map(kTwoTilesets, Layer("encoding=\"csv\"", "1,4,0,\n0,0,5")),
       "layer \"Ground\": tile id 5 at column 3, row 2 is of the tileset with the firstgid 5, "
       "but the tiles before it are of the one with the firstgid 1; tiles of one tileset are "
       "taken"},
      {"firstgid 0", Map(" <tileset firstgid=\"0\" source=\"a.tsx\"/>\n", csv),
       "has a tileset with the firstgid \"0\""},
      // Markup that would take the XML reader time growing with its square is refused before
      // the reader starts.
      {"attribute flood", Map(" <tileset firstgid=\"1\"" + Attributes(200000) + "/>\n", csv),
       "has an element <tileset> with more than 64 attributes (line 5); no TMX element has so "
       "many"},
      {"65 attributes", Map(kTileset, Layer("encoding=\"csv\"" + Attributes(64), "1,1,1,1,1,1")),
       "has an element <data> with more than 64 attributes (line 8); no TMX element has so many"},
      {"65 attributes across the first read",
       PaddedTo(65536 - 200,
                "<map width=\"3\" height=\"2\"" + Attributes(63) + ">" + csv + "</map>\n"),
       "has an element <map> with more than 64 attributes (line 3); no TMX element has so many"},
      {"attributes of an element in a flood",
       Map(kTileset, csv + " <x" + Attributes(64) + "/>\n <y" + Attributes(65) + "/>\n"),
       "has an element <y> with more than 64 attributes (line 11); no TMX element has so many"},
      {"nested 257 deep", Map(kTileset, csv + Nested(256)),
       "has elements nested more than 256 deep (line 10)"},
      {"65 namespace declarations",
       Map(kTileset, "<w" + Namespaces(40) + ">" + csv + "<v" + Namespaces(25, 40) + "/></w>\n"),
       "has more than 64 namespace declarations (line 10); a map needs none"},
      {"UTF-16", Utf16(Map(kTileset, csv).replace("UTF-8", "UTF-16")),
       "holds a zero byte (line 1), so it is not UTF-8 text; only UTF-8 maps are taken"},
      {"another encoding declared",
       Map(kTileset, csv).replace("encoding=\"UTF-8\"", "encoding=\"windows-1251\""),
       "has the encoding \"windows-1251\"; only UTF-8 maps are taken"},
      {"UTF-7, which could hide markup", Map(kTileset, csv).replace("UTF-8", "UTF-7"),
       "has the encoding \"UTF-7\"; only UTF-8 maps are taken"},
      {"markup declaration outside a DTD", Map(kTileset, csv).replace("<map ", "<!ELEMENT map "),
       "has markup \"<!\" that opens no comment, CDATA section or document type declaration "
       "(line 2)"},
  };
  // Written before the listing, so the check below expects old.mtx to survive every case.
  Write("old.mtx", "old bytes");
  const QStringList before = Listing();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(c.map, c.reason);
  }
  // in.tmx was created by the cases themselves. After removing it, the folder must match its state
  // before them, with no output or temporary file left.
  QFile::remove(Path("in.tmx"));
  EXPECT_EQ(Listing(), before);
}

// `map` with `doctype` after its XML declaration, on line 2.
QByteArray WithDoctype(const QByteArray& map, const QByteArray& doctype) {
  return QByteArray(map).insert(map.indexOf('\n') + 1, doctype);
}

// Older maps name the tile editor's DTD. A declaration that only names an external DTD is read
// and the DTD never fetched; so are the five predefined entities and character references.
TEST_F(CliFromTmxTest, DocumentTypeDeclarationsThatNameAnExternalDtdAreRead) {
  const QByteArray map = Map(kTileset, Layer("encoding=\"csv\"", "1,2,3,4,5,6"));
  const QByteArray body = map.mid(map.indexOf('\n') + 1);
  // &#49; and &#x32; are decimal and hex references to the digits 1 and 2. The layer name uses all
  // five predefined entities, and all of them must be read.
  const QByteArray references = Map(
      kTileset, Layer("encoding=\"csv\"", "&#49;,&#x32;,3,4,5,6", "a&amp;b&lt;&gt;&quot;&apos;"));
  const struct {
    const char* name;
    QByteArray map;
  } cases[] = {
      {"the tile editor's own",
       WithDoctype(map, "<!DOCTYPE map SYSTEM \"http://mapeditor.org/dtd/1.0/map.dtd\">\n")},
      {"SYSTEM in single quotes, blanks of every kind",
       WithDoctype(map, "<!DOCTYPE\tmap\r\n  SYSTEM\n'map.dtd'  \n>\n")},
      {"PUBLIC", WithDoctype(map,
                             "<!DOCTYPE map PUBLIC \"-//mapeditor//DTD map 1.0//EN\" "
                             "\"map.dtd\">\n")},
      {"PUBLIC in mixed quotes, a blank before the end",
       WithDoctype(map, "<!DOCTYPE map PUBLIC '-//x//y' \"m.dtd\" >")},
      {"ids holding brackets, a \">\" and the other quote",
       WithDoctype(map, "<!DOCTYPE map PUBLIC \"-//a'b//EN\" 'x[%y;]>\"z'>\n")},
      {"only the root element's name", WithDoctype(map, "<!DOCTYPE map>\n")},
      {"comments around it, no XML declaration",
       "<!-- a -->\n<!DOCTYPE map SYSTEM \"m.dtd\">\n<!-- b -->\n" + body},
      {"across the first read", PaddedTo(65536 - 5, "<!DOCTYPE map SYSTEM \"m.dtd\">\n" + body)},
      {"predefined entities and character references, with a DTD",
       WithDoctype(references, "<!DOCTYPE map SYSTEM \"m.dtd\">\n")},
      {"predefined entities and character references, without", references},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Imported(c.map), QByteArray::fromHex("000102030405"));
  }
}

// Gives the " (line N)" part that every reason from the pre-reader check carries.
std::string Line(int line) {
  return " (line " + std::to_string(line) + ")";
}

// A document type declaration could declare entities or have Qt expand or look up ones it does
// not know, so every other declaration, and every reference to another entity, is refused.
TEST_F(CliFromTmxTest, DeclarationsAndEntitiesBeyondAnExternalDtdAreRefused) {
  const QByteArray map = Map(kTileset, Layer("encoding=\"csv\"", "1,2,3,4,5,6"));
  const QByteArray system = "<!DOCTYPE map SYSTEM \"m.dtd\">\n";
  const auto subset = [](int line) {
    return "has a document type declaration with an internal subset" + Line(line) +
           "; entities are not expanded, so it is refused";
  };
  // Only the three forms named in the message are read: a name alone, SYSTEM with one quoted URI,
  // or PUBLIC with an ID and a URI.
  const auto form = [](int line) {
    return "has a document type declaration other than <!DOCTYPE NAME>, <!DOCTYPE NAME SYSTEM "
           "\"URI\"> or <!DOCTYPE NAME PUBLIC \"ID\" \"URI\">" +
           Line(line);
  };
  const auto entity = [](const std::string& name, int line) {
    return "uses the entity \"" + name + "\"" + Line(line) +
           "; only the five predefined entities and character references are taken";
  };
  const std::string out_of_place =
      "has a second document type declaration or one after the first element";
  const QByteArray split = "<map width=\"3\" height=\"2\">" + kTileset +
                           Layer("encoding=\"csv\"", "1,2,3,4,5,6", "x&abc;") + "</map>\n";
  const struct {
    const char* name;
    QByteArray map;
    std::string reason;
  } cases[] = {
      {"an empty internal subset", WithDoctype(map, "<!DOCTYPE map []>\n"), subset(2)},
      {"an internal subset after SYSTEM",
       WithDoctype(map, "<!DOCTYPE map SYSTEM \"m.dtd\" [<!ENTITY e \"x\">]>\n"), subset(2)},
      {"an internal subset after PUBLIC, on a line of its own",
       WithDoctype(map, "<!DOCTYPE map PUBLIC \"p\" \"m.dtd\"\n[<!ATTLIST map a CDATA \"1\">]>\n"),
       subset(3)},
      {"a parameter entity", WithDoctype(map, "<!DOCTYPE map SYSTEM \"m.dtd\" %e;>\n"), form(2)},
      {"PUBLIC without its URI", WithDoctype(map, "<!DOCTYPE map PUBLIC \"p\">\n"), form(2)},
      {"SYSTEM with two URIs", WithDoctype(map, "<!DOCTYPE map SYSTEM \"a\" \"b\">\n"), form(2)},
      {"a URI without SYSTEM", WithDoctype(map, "<!DOCTYPE map \"m.dtd\">\n"), form(2)},
      {"system in lower case", WithDoctype(map, "<!DOCTYPE map system \"m.dtd\">\n"), form(2)},
      {"no name", WithDoctype(map, "<!DOCTYPE>\n"), form(2)},
      {"no blank after DOCTYPE", WithDoctype(map, "<!DOCTYPEmap>\n"), form(2)},
      {"two declarations", WithDoctype(map, system + system), out_of_place + Line(3)},
      {"a declaration after the map's start",
       QByteArray(map).replace(" <editorsettings>", system + " <editorsettings>"),
       out_of_place + Line(3)},
      {"doctype in lower case", WithDoctype(map, "<!doctype map SYSTEM \"m.dtd\">\n"),
       "has markup \"<!\" that opens no comment, CDATA section or document type declaration" +
           Line(2)},
      // Qt keeps an unknown entity in an attribute's value as it stands once a DTD is named.
      {"an entity in an attribute's value, with a DTD",
       WithDoctype(Map(kTileset, Layer("encoding=\"csv\"", "1,2,3,4,5,6", "&x;")), system),
       entity("x", 7)},
      {"an entity in text, with a DTD",
       WithDoctype(Map(kTileset, Layer("encoding=\"csv\"", "1,&lt2;,3,4,5,6")), system),
       entity("lt2", 9)},
      {"an entity across the first read", PaddedTo(65536 - split.indexOf('&') - 3, split),
       entity("abc", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(c.map, c.reason.c_str());
  }
}

// Names and values of the map quoted in a reason show at most 80 characters, then "…", and
// never break the reason's line.
TEST_F(CliFromTmxTest, QuotedValuesAreCutToEightyCharacters) {
  // Ten million characters: far beyond 80, so each reason shows the first 80 and "…".
  const QByteArray huge(10'000'000, 'L');
  const QByteArray l80(80, 'L');
  const QByteArray csv = Layer("encoding=\"csv\"", "1,1,1,1,1,1");
  // Replaced so the huge text becomes the width, and "tilewidth" becomes x, keeping the element
  // well formed.
  const QByteArray head_size = "width=\"3\" height=\"2\" tilewidth";
  const struct {
    const char* name;
    QByteArray map;
    QByteArray reason;
  } cases[] = {
      {"layer name", Map(kTileset, " <layer id=\"1\" name=\"" + huge + "\"/>\n"),
       "layer \"" + l80 + "\u2026\" has no data"},
      {"layer name of 80", Map(kTileset, " <layer id=\"1\" name=\"" + l80 + "\"/>\n"),
       "layer \"" + l80 + "\" has no data"},
      {"layer name with a line feed and a tab",
       Map(kTileset, " <layer id=\"1\" name=\"a&#10;b&#9;c\"/>\n"),
       "layer \"a\uFFFDb\uFFFDc\" has no data"},
      {"width", Map(kTileset, csv).replace(head_size, "width=\"" + huge + "\" height=\"2\" x"),
       "has a width of \"" + l80 + "\u2026\"; 1 to 1000 is taken"},
      {"encoding", Map(kTileset, Layer("encoding=\"" + huge + "\"", "1")),
       "layer \"Ground\" has the data encoding \"" + l80 + "\u2026\"; csv or base64 is taken"},
      {"compression", Map(kTileset, Layer("encoding=\"base64\" compression=\"" + huge + "\"", "")),
       "layer \"Ground\" has the compression \"" + l80 + "\u2026\"; none, zlib or gzip is taken"},
      {"firstgid", Map(" <tileset firstgid=\"" + huge + "\"/>\n", csv),
       "has a tileset with the firstgid \"" + l80 + "\u2026\""},
      {"element with too many attributes", Map(kTileset, "<" + huge + Attributes(65) + "/>"),
       "has an element <" + l80 +
           "\u2026> with more than 64 attributes (line 6); no TMX element has so many"},
      {"entity", Map(kTileset, Layer("encoding=\"csv\"", "1,1,&" + huge + ";,1,1,1")),
       "uses the entity \"" + l80 +
           "\u2026\" (line 8); only the five predefined entities and character references are "
           "taken"},
      // Qt's own reason, which quotes the name it does not know.
      {"unknown encoding declared", Map(kTileset, csv).replace("UTF-8", "L" + l80),
       "is not a well-formed XML file (line 1: Encoding " + l80.left(71) + "\u2026)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("in.tmx", c.map);
    const CliRun run = Run({"from-tmx", "@in.tmx", "@out.mtx"});
    EXPECT_EQ(run.exit_code, 1);
    // The whole line is compared, so both the cut and the single line feed are checked.
    EXPECT_EQ(
        run.err.toStdString(),
        ("kletkograf-cli: " + Path("in.tmx").toUtf8() + ": " + c.reason + "\n").toStdString());
  }
}

TEST_F(CliFromTmxTest, MapAbove64MegabytesIsRefusedUnread) {
  QFile big(Path("big.tmx"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // One byte over 64 MiB: the refusal must come from the size alone, before any read.
  ASSERT_TRUE(big.resize(qint64{64} * 1024 * 1024 + 1));  // sparse: no 64 MB written
  big.close();
  const CliRun run = Run({"from-tmx", "@big.tmx", "@out.mtx"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, ("kletkograf-cli: " + Path("big.tmx") + ": is larger than 64 MB\n").toUtf8());
  EXPECT_FALSE(Exists("out.mtx"));
}

TEST_F(CliFromTmxTest, InputFaultsAndSameFile) {
  Write("in.tmx", Map(kTileset, Layer("encoding=\"csv\"", "1,1,1,1,1,1")));
  // A symbol file that is too short; it must be rejected before any output is written.
  Write("bad.tls", "Tegrin1.0 cut");
  const struct {
    QStringList args;
    QString line;
  } cases[] = {
      {{"from-tmx", "@absent.tmx", "@out.mtx"}, Path("absent.tmx") + ": no such file"},
      {{"from-tmx", "@in.tmx", "@in.tmx"},
       Path("in.tmx") + ": is the same file as the input " + Path("in.tmx")},
      {{"from-tmx", "@in.tmx", "@out.mtx", "@bad.tls"},
       Path("bad.tls") +
           ": cannot be read, is cut short or holds dimensions beyond 1000 x 1000 x 3"},
      {{"from-tmx", "@.", "@out.mtx"}, Path(".") + ": is not a regular file"},
  };
  for (const auto& c : cases) {
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(QString::fromUtf8(run.err), "kletkograf-cli: " + c.line + "\n");
    // No case may leave an output file, including the one whose symbol file fails.
    EXPECT_FALSE(Exists("out.mtx"));
  }
}

}  // namespace
}  // namespace kletko::cli::testing
