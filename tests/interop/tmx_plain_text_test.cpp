// The plain texts of a map's <data> elements, which the XML reader is spared: which texts the
// markup scan notes, and maps built around long layers that must read exactly as Qt's reader
// reads the whole map, the same codes or the same fault on the same line.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QXmlStreamReader>

#include "tmx_reader.h"
#include "xml_markup_scan.h"

namespace kletko::interop {
namespace {

MarkupScan Scan(const QByteArray& bytes) {
  QBuffer device;
  device.setData(bytes);
  device.open(QIODevice::ReadOnly);
  return ScanXmlMarkup(device);
}

TmxRead Read(const QByteArray& bytes) {
  QBuffer device;
  device.setData(bytes);
  device.open(QIODevice::ReadOnly);
  return ParseTmxMap(device);
}

// The rows of a columns x rows layer as CSV, tile ids 1..7, each row but the last ending in a
// comma and `line_end`.
QByteArray Csv(int columns, int rows, const QByteArray& line_end) {
  QByteArray text;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      text += QByteArray::number((row * columns + column) % 7 + 1);
      if (column + 1 < columns || row + 1 < rows)
        text += ',';
    }
    text += line_end;
  }
  return text;
}

// The codes that Csv's layer gives with a tileset from id 1.
QByteArray CsvCodes(int columns, int rows) {
  QByteArray codes;
  for (int k = 0; k < columns * rows; ++k)
    codes += static_cast<char>(k % 7);
  return codes;
}

constexpr int kSide = 100;  // a layer of 100 x 100 tiles is some 20000 bytes of CSV

// A kSide x kSide map around one layer whose <data> holds `text`; `before` comes before the
// layer, `after` after the data inside it, `end` after the layer.
QByteArray LongMap(const QByteArray& text, const QByteArray& before = {},
                   const QByteArray& after = {}, const QByteArray& end = "</map>\n") {
  const QByteArray side = QByteArray::number(kSide);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map orientation=\"orthogonal\" width=\"" +
         side + "\" height=\"" + side + "\" tilewidth=\"16\" tileheight=\"16\">\n" +
         " <tileset firstgid=\"1\" source=\"a.tsx\"/>\n" + before + " <layer name=\"L\" width=\"" +
         side + "\" height=\"" + side + "\">\n  <data encoding=\"csv\">\n" + text + "</data>" +
         after + "\n </layer>\n" + end;
}

TEST(XmlMarkupScan, NotesThePlainTextsRightAfterADataStartTag) {
  const QByteArray digits = QByteArray("12,34,\n").repeated(600);  // 4200 bytes, 600 lines
  const QByteArray head = "<map><data>";
  const qint64 begin = head.size();
  const qint64 end = begin + digits.size();
  struct Case {
    const char* name;
    QByteArray map;
    QList<PlainText> texts;
  };
  const Case cases[] = {
      {"line feeds", head + digits + "</data></map>", {{begin, end, 600}}},
      {"carriage returns and line feeds are one break each",
       head + QByteArray(digits).replace("\n", "\r\n") + "</data></map>",
       {{begin, end + 600, 600}}},
      {"a carriage return alone is a break",
       head + QByteArray(digits).replace("\n", "\r") + "</data></map>",
       {{begin, end, 600}}},
      {"tabs and blanks",
       head + QByteArray(digits).replace("\n", " \t") + "</data></map>",
       {{begin, end + 600, 0}}},
      {"up to a reference", head + digits + "&#44;1</data></map>", {{begin, end, 600}}},
      {"attributes on the tag",
       "<map><data encoding=\"csv\">" + digits + "</data></map>",
       {{26, 26 + digits.size(), 600}}},
      {"two of them",
       head + digits + "</data>" + head + digits + "</data></map>",
       {{begin, end, 600}, {end + 7 + begin, end + 7 + end, 600}}},
      {"too short", head + digits.left(kMinPlainTextBytes - 1) + "</data></map>", {}},
      {"a letter in it", head + digits + "x</data></map>", {}},
      {"a byte beyond ASCII in it", head + digits + "\xc2\xa0</data></map>", {}},
      {"after another element's tag", "<map><datas>" + digits + "</datas></map>", {}},
      {"after a prefixed name", "<map xmlns:t=\"urn:t\"><t:data>" + digits + "</t:data></map>", {}},
      {"after an empty data element", "<map><data/>" + digits + "</map>", {}},
      {"after the end tag", "<map><data></data>" + digits + "</map>", {}},
      {"running to the end of the file", head + digits, {}},
      {"a fault after it", head + digits + "</data><!ENTITY x></map>", {}},
      {"a byte that is no UTF-8 anywhere", head + digits + "</data><x a=\"\xff\"/></map>", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MarkupScan scan = Scan(c.map);
    ASSERT_EQ(scan.plain_texts.size(), c.texts.size());
    for (qsizetype k = 0; k < c.texts.size(); ++k) {
      EXPECT_EQ(scan.plain_texts[k].begin, c.texts[k].begin);
      EXPECT_EQ(scan.plain_texts[k].end, c.texts[k].end);
      EXPECT_EQ(scan.plain_texts[k].lines, c.texts[k].lines);
    }
  }
}

// A "\r\n" split between the scan's reads of 64 KiB is one break.
TEST(XmlMarkupScan, CountsABreakSplitBetweenTwoReadsOnce) {
  const QByteArray head = "<map><data>";
  QByteArray text = QByteArray("1,").repeated((65536 - head.size() - 1) / 2);
  text += QByteArray(65536 - head.size() - 1 - text.size(), ' ') + "\r\n2,3\r\n";
  const MarkupScan scan = Scan(head + text + "</data></map>");
  ASSERT_EQ(scan.plain_texts.size(), 1);
  EXPECT_EQ(head.size() + text.indexOf('\n'), 65536);
  EXPECT_EQ(scan.plain_texts[0].lines, 2);
}

// A map's first read is ASCII up to a plain text; what follows at the end of the read and at the
// start of the next decides whether the map is UTF-8, and so whether the text is noted.
TEST(XmlMarkupScan, LooksAtUtf8AcrossReads) {
  const QByteArray digits = QByteArray("12,34,\n").repeated(600);
  const QByteArray head = "<map><data>" + digits + "</data><x a=\"";
  struct Case {
    const char* name;
    QByteArray split;  // its first byte ends the first read of 64 KiB
    bool noted;
  };
  const Case cases[] = {
      {"ASCII on both sides", "ab", true},
      {"a character of two bytes across the reads", "\xc3\xa9", true},
      {"a character cut short by the next read",
       "\xc3"
       "b",
       false},
      {"a byte that is no UTF-8 in the next read", "a\xff", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray map = head + QByteArray(65536 - head.size() - 1, 'a') + c.split + "\"/></map>";
    ASSERT_EQ(map.indexOf(c.split), 65535);
    EXPECT_EQ(Scan(map).plain_texts.size(), c.noted ? 1 : 0);
  }
}

// The start of the message that tells where Qt's reader, reading the whole of `map` from a
// device as from-tmx reads a file, finds it at fault; empty when it reads it.
QString QtFault(const QByteArray& map) {
  QBuffer device;
  device.setData(map);
  device.open(QIODevice::ReadOnly);
  QXmlStreamReader xml(&device);
  while (!xml.atEnd())
    xml.readNext();
  if (!xml.hasError())
    return {};
  return QStringLiteral("is not a well-formed XML file (line %1: ").arg(xml.lineNumber());
}

TEST(TmxPlainText, LongLayersReadAsQtsReaderReadsTheWholeMap) {
  const QByteArray lf = Csv(kSide, kSide, "\n");
  const QByteArray crlf = Csv(kSide, kSide, "\r\n");
  const QByteArray cr = Csv(kSide, kSide, "\r");
  QByteArray with_reference = lf;
  with_reference.replace(lf.indexOf(",\n", lf.size() / 2), 1, "&#44;");
  QByteArray with_comment = lf;
  with_comment.insert(lf.indexOf('\n', lf.size() / 2), "<!-- half -->");
  QByteArray not_utf8 = lf;
  not_utf8.insert(lf.size() / 2, '\xff');
  const QByteArray stray_data = " <w><data>" + lf + "</data></w>\n";
  struct Case {
    const char* name;
    QByteArray map;
    bool fault;
  };
  const Case cases[] = {
      {"rows ending in line feeds", LongMap(lf), false},
      {"rows ending in carriage returns and line feeds", LongMap(crlf), false},
      {"rows ending in carriage returns", LongMap(cr), false},
      {"a comma given as a character reference", LongMap(with_reference), false},
      {"a comment halfway", LongMap(with_comment), false},
      {"a long data element in an element passed over", LongMap(lf, stray_data), false},
      {"a second data element in the layer", LongMap(lf, {}, "<data>" + lf + "</data>"), false},
      {"a wrong end tag after line feeds", LongMap(lf, {}, {}, "<x></y></map>\n"), true},
      {"a wrong end tag after carriage returns and line feeds",
       LongMap(crlf, {}, {}, "\r\n<x></y></map>\n"), true},
      {"a wrong end tag after carriage returns", LongMap(cr, {}, {}, "\r<x></y></map>\n"), true},
      {"a wrong end tag after a passed-over data element", LongMap(lf, stray_data, "<x></y>"),
       true},
      {"the map ends after the data", LongMap(lf, {}, {}, {}), true},
      {"the map ends in the data", LongMap(lf).left(LongMap(lf).indexOf("</data>")), true},
      {"a repeated attribute on the data element",
       LongMap(lf).replace("encoding=\"csv\"", "encoding=\"csv\" encoding=\"csv\""), true},
      {"text after the map", LongMap(lf) + "12", true},
      // Qt's reader finds it when it decodes the block of its reads that holds it.
      {"a byte that is no UTF-8 in a later layer",
       LongMap(lf, {}, {}, " <layer><data>" + not_utf8 + "</data></layer></map>"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString qt_fault = QtFault(c.map);
    ASSERT_EQ(!qt_fault.isEmpty(), c.fault);
    const TmxRead read = Read(c.map);
    if (c.fault) {
      EXPECT_TRUE(read.problem.startsWith(qt_fault)) << read.problem.toStdString();
      continue;
    }
    // The long text was spared the reader, and read as it would have read it.
    EXPECT_FALSE(Scan(c.map).plain_texts.isEmpty());
    ASSERT_EQ(read.problem, QString());
    ASSERT_EQ(read.map.layers.size(), 1);
    EXPECT_EQ(read.map.layers[0], CsvCodes(kSide, kSide));
  }
}

}  // namespace
}  // namespace kletko::interop
