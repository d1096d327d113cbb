#include "tmx_writer.h"

#include <QFileInfo>

#include "label_codec.h"

namespace kletko::interop {
namespace {

constexpr int kSheetColumns = 16;
constexpr int kFirstGid = 1;

// Text for an XML attribute value in double quotes. XML 1.0 has no place for control
// characters other than tab, line feed and carriage return, so the others are left out (a label
// may hold them; a picture's name never does, see CharacterXmlCannotHold).
QByteArray Escaped(const QString& text) {
  QString escaped;
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '&':
        escaped += QLatin1String("&amp;");
        break;
      case '<':
        escaped += QLatin1String("&lt;");
        break;
      case '>':
        escaped += QLatin1String("&gt;");
        break;
      case '"':
        escaped += QLatin1String("&quot;");
        break;
      case '\t':
        escaped += QLatin1String("&#9;");
        break;
      case '\n':
        escaped += QLatin1String("&#10;");
        break;
      case '\r':
        escaped += QLatin1String("&#13;");
        break;
      default:
        if (c.unicode() >= 0x20)
          escaped += c;
    }
  }
  return escaped.toUtf8();
}

QByteArray Number(qint64 value) {
  return QByteArray::number(value);
}

// A layer's tile ids, one row per line, every row but the last ended by "," as tile editors
// write them. Written straight into the map's bytes: at most four characters a cell.
void AppendCsv(QByteArray& map, const Document& document, int layer) {
  const int width = document.Geometry().Width();
  const int height = document.Geometry().Height();
  const qsizetype start = map.size();
  map.resize(start + 1 + qsizetype{height} * (width * 4 + 1));
  char* out = map.data() + start;
  *out++ = '\n';
  for (int row = 1; row <= height; ++row) {
    const uint8_t* cells = document.Cells().Row(row, layer);
    for (int column = 0; column < width; ++column) {
      const int gid = cells[column] + kFirstGid;
      if (gid >= 100)
        *out++ = static_cast<char>('0' + gid / 100);
      if (gid >= 10)
        *out++ = static_cast<char>('0' + gid / 10 % 10);
      *out++ = static_cast<char>('0' + gid % 10);
      *out++ = ',';
    }
    if (row == height)
      --out;  // no comma after the last id
    *out++ = '\n';
  }
  map.truncate(out - map.constData());
}

void AppendTileset(QByteArray& map, const Document& document, int tile_pixels,
                   const QString& sheet_name) {
  const QByteArray side = Number(tile_pixels);
  const QByteArray sheet_side = Number(kSheetColumns * tile_pixels);
  map += " <tileset firstgid=\"" + Number(kFirstGid) + "\" name=\"symbols\" tilewidth=\"" + side +
         "\" tileheight=\"" + side + "\" tilecount=\"" + Number(kCodeCount) + "\" columns=\"" +
         Number(kSheetColumns) + "\">\n";
  map += "  <image source=\"" + Escaped(sheet_name) + "\" width=\"" + sheet_side + "\" height=\"" +
         sheet_side + "\"/>\n";
  for (int code = 0; code < kCodeCount; ++code) {
    const QString label = LabelToText(document.Symbols().LabelOf(code));
    if (label.isEmpty())
      continue;
    map += "  <tile id=\"" + Number(code) +
           "\">\n   <properties>\n    <property name=\"label\" "
           "value=\"" +
           Escaped(label) + "\"/>\n   </properties>\n  </tile>\n";
  }
  map += " </tileset>\n";
}

}  // namespace

std::optional<char32_t> CharacterXmlCannotHold(QStringView text) {
  for (qsizetype k = 0; k < text.size(); ++k) {
    const char16_t c = text[k].unicode();
    if (QChar::isHighSurrogate(c) && k + 1 < text.size() && text[k + 1].isLowSurrogate()) {
      ++k;  // every character beyond U+FFFF is one that XML holds
      continue;
    }
    const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
    if (control || c == 0xFFFE || c == 0xFFFF || QChar::isSurrogate(c))
      return c;
  }
  return std::nullopt;
}

QString SymbolSheetPath(const QString& map_path) {
  const QFileInfo map(map_path);
  const QString name = map.completeBaseName() + QStringLiteral("-symbols.png");
  const QString folder = map_path.left(map_path.size() - map.fileName().size());
  return folder + name;
}

QByteArray BuildTmxMap(const Document& document, int tile_pixels, const QString& sheet_name) {
  const MatrixGeometry& geometry = document.Geometry();
  const QByteArray width = Number(geometry.Width());
  const QByteArray height = Number(geometry.Height());
  const QByteArray side = Number(tile_pixels);
  QByteArray map;
  map.reserve(4096 +
              qsizetype{geometry.LayerCount()} * geometry.Height() * (geometry.Width() * 4 + 1));
  map += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The format version 1.10 as the tile editor's release 1.10.2 writes it; some loaders refuse
  // a map that does not name the editor's release.
  map +=
      "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
      "renderorder=\"right-down\" width=\"" +
      width + "\" height=\"" + height + "\" tilewidth=\"" + side + "\" tileheight=\"" + side +
      "\" infinite=\"0\" nextlayerid=\"" + Number(geometry.LayerCount() + 1) +
      "\" nextobjectid=\"1\">\n";
  AppendTileset(map, document, tile_pixels, sheet_name);
  for (int layer = 1; layer <= geometry.LayerCount(); ++layer) {
    map += " <layer id=\"" + Number(layer) + "\" name=\"" +
           QStringLiteral("Слой %1").arg(layer).toUtf8() + "\" width=\"" + width + "\" height=\"" +
           height + "\">\n  <data encoding=\"csv\">";
    AppendCsv(map, document, layer);
    map += "</data>\n </layer>\n";
  }
  map += "</map>\n";
  return map;
}

}  // namespace kletko::interop
