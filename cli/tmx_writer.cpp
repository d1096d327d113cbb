/*
 * Builds a Tiled TMX map in memory from a document. The map holds one embedded tileset, which
 * points at a symbol sheet picture of 16 columns, followed by one CSV layer for each matrix layer.
 * Every cell code c is written as tile id c + 1, because the tileset's firstgid is 1 and id 0
 * means no tile. SymbolSheetPath names the sheet beside the map with the same base name.
 */
#include "tmx_writer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include "label_codec.h"

namespace kletko::cli {
namespace {

constexpr int kSheetColumns = 16;
// Code 0 becomes gid 1, so even code-0 cells show a tile; in TMX gid 0 means an empty cell.
constexpr int kFirstGid = 1;

QString Number(qint64 value) {
  return QString::number(value);
}

// A layer's tile ids, one row per line, rows ended by "," but the last, as tile editors write
// them; at most four characters a cell, so the text is built in one pass.
QString CsvOfLayer(const Document& document, int layer) {
  const MatrixGeometry& geometry = document.Geometry();
  const int width = geometry.Width();
  const int height = geometry.Height();
  QByteArray csv;
  // A code is a byte, so a gid is at most 256: three digits and a comma make four characters per
  // cell. One newline per row, plus the leading newline and slack, complete the reserve.
  csv.reserve(qsizetype{width} * height * 4 + height + 2);
  csv += '\n';
  // Four places are enough, since a gid has at most three digits.
  char digits[4];
  for (int row = 1; row <= height; ++row) {
    const uint8_t* cells = document.Cells().Row(row, layer);
    for (int column = 0; column < width; ++column) {
      int gid = cells[column] + kFirstGid;
      int length = 0;
      // Digits come out least significant first and are copied back in reverse; for example, gid
      // 256 gives '6', '5', '2', which are appended as "256".
      do {
        digits[length++] = static_cast<char>('0' + gid % 10);
        gid /= 10;
      } while (gid > 0);
      while (length > 0)
        csv += digits[--length];
      // Each cell but the last of the layer takes a comma, so a 2-by-2 layer reads
      // "\n1,2,\n3,4\n".
      if (column + 1 < width || row < height)
        csv += ',';
    }
    csv += '\n';
  }
  return QString::fromLatin1(csv);
}

void WriteTileset(QXmlStreamWriter& xml, const Document& document, int tile_pixels,
                  const QString& sheet_name) {
  xml.writeStartElement(QStringLiteral("tileset"));
  xml.writeAttribute(QStringLiteral("firstgid"), Number(kFirstGid));
  xml.writeAttribute(QStringLiteral("name"), QStringLiteral("symbols"));
  xml.writeAttribute(QStringLiteral("tilewidth"), Number(tile_pixels));
  xml.writeAttribute(QStringLiteral("tileheight"), Number(tile_pixels));
  xml.writeAttribute(QStringLiteral("tilecount"), Number(kCodeCount));
  xml.writeAttribute(QStringLiteral("columns"), Number(kSheetColumns));
  xml.writeEmptyElement(QStringLiteral("image"));
  xml.writeAttribute(QStringLiteral("source"), sheet_name);
  xml.writeAttribute(QStringLiteral("width"), Number(kSheetColumns * tile_pixels));
  // The height is kCodeCount / 16 rows of tiles by integer division, times the tile size.
  xml.writeAttribute(QStringLiteral("height"), Number(kCodeCount / kSheetColumns * tile_pixels));
  for (int code = 0; code < kCodeCount; ++code) {
    // Codes whose label is empty get no tile element; the others carry the label as a "label"
    // property.
    const QString label = LabelToText(document.Symbols().LabelOf(code));
    if (label.isEmpty())
      continue;
    xml.writeStartElement(QStringLiteral("tile"));
    xml.writeAttribute(QStringLiteral("id"), Number(code));
    xml.writeStartElement(QStringLiteral("properties"));
    xml.writeEmptyElement(QStringLiteral("property"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("label"));
    xml.writeAttribute(QStringLiteral("value"), label);
    // Closes properties and then tile; the property itself was written as an empty element and
    // needs no end.
    xml.writeEndElement();
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

void WriteLayer(QXmlStreamWriter& xml, const Document& document, int layer) {
  xml.writeStartElement(QStringLiteral("layer"));
  // Layer ids run from 1 to LayerCount, which keeps them consistent with nextlayerid in
  // BuildTmxMap.
  xml.writeAttribute(QStringLiteral("id"), Number(layer));
  xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Слой %1").arg(layer));
  xml.writeAttribute(QStringLiteral("width"), Number(document.Geometry().Width()));
  xml.writeAttribute(QStringLiteral("height"), Number(document.Geometry().Height()));
  xml.writeStartElement(QStringLiteral("data"));
  xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("csv"));
  xml.writeCharacters(CsvOfLayer(document, layer));
  xml.writeEndElement();
  xml.writeEndElement();
}

}  // namespace

QString SymbolSheetPath(const QString& map_path) {
  const QFileInfo map(map_path);
  const QString name = map.completeBaseName() + QStringLiteral("-symbols.png");
  // The folder is the map path with its file name cut off, keeping any relative prefix as written.
  // For example, "maps/a.v2.tmx" gives "maps/a.v2-symbols.png", since completeBaseName drops only
  // the last suffix.
  const QString folder = map_path.left(map_path.size() - map.fileName().size());
  return folder + name;
}

QByteArray BuildTmxMap(const Document& document, int tile_pixels, const QString& sheet_name) {
  const MatrixGeometry& geometry = document.Geometry();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QXmlStreamWriter xml(&buffer);
  // One-space indentation; the CSV text inside each data element carries its own newlines.
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(1);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("map"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.10"));
  xml.writeAttribute(QStringLiteral("orientation"), QStringLiteral("orthogonal"));
  xml.writeAttribute(QStringLiteral("renderorder"), QStringLiteral("right-down"));
  xml.writeAttribute(QStringLiteral("width"), Number(geometry.Width()));
  xml.writeAttribute(QStringLiteral("height"), Number(geometry.Height()));
  xml.writeAttribute(QStringLiteral("tilewidth"), Number(tile_pixels));
  xml.writeAttribute(QStringLiteral("tileheight"), Number(tile_pixels));
  xml.writeAttribute(QStringLiteral("infinite"), QStringLiteral("0"));
  // One more than the highest layer id written below.
  xml.writeAttribute(QStringLiteral("nextlayerid"), Number(geometry.LayerCount() + 1));
  xml.writeAttribute(QStringLiteral("nextobjectid"), QStringLiteral("1"));
  WriteTileset(xml, document, tile_pixels, sheet_name);
  for (int layer = 1; layer <= geometry.LayerCount(); ++layer)
    WriteLayer(xml, document, layer);
  xml.writeEndElement();
  xml.writeEndDocument();
  // The writer writes straight into the buffer, so once the document is ended, `bytes` holds the
  // whole map.
  return bytes;
}

}  // namespace kletko::cli
