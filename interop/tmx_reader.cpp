#include "tmx_reader.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <optional>

#include "capacity.h"
#include "map_texts.h"
#include "map_xml_stream.h"
#include "message_value.h"
#include "tmx_layer_data.h"
#include "whole_count.h"
#include "xml_markup_scan.h"

namespace kletko::interop {
namespace {

using Problem = std::optional<QString>;

constexpr quint32 kFlagBits = 0xF0000000u;    // flips, diagonal flip and hexagonal rotation
constexpr qint64 kFirstFlagged = 0x10000000;  // the lowest id with a flag bit

QString Text(const char* text) {
  return QString::fromUtf8(text);
}

// A name or value of the map, as a message quotes it.
QString Shown(QStringView value) {
  return ValueForMessage(value);
}

// The element or entity that the scan found at fault, as a message quotes it.
QString ShownName(const MarkupScan& scan) {
  QString name = QString::fromUtf8(scan.name);
  if (scan.name_cut)
    name += QChar(0x2026);
  return Shown(name);
}

// The reason to refuse a map whose markup would cost the XML reader more than its size or
// would have it declare or fetch entities.
Problem MarkupProblem(const MarkupScan& scan) {
  const QString line = QString::number(scan.line);
  switch (scan.fault) {
    case MarkupFault::None:
      return std::nullopt;
    case MarkupFault::ZeroByte:
      return Text(texts::kMapZeroByte).arg(line);
    case MarkupFault::Declaration:
      return Text(texts::kMapDeclaration).arg(line);
    case MarkupFault::DoctypeOutOfPlace:
      return Text(texts::kMapDtdOutOfPlace).arg(line);
    case MarkupFault::DoctypeSubset:
      return Text(texts::kMapDtdSubset).arg(line);
    case MarkupFault::DoctypeForm:
      return Text(texts::kMapDtdForm).arg(line);
    case MarkupFault::Entity:
      return Text(texts::kMapEntity).arg(ShownName(scan), line);
    case MarkupFault::TooManyAttributes:
      return Text(texts::kMapManyAttributes)
          .arg(ShownName(scan), QString::number(kMaxAttributesPerElement), line);
    case MarkupFault::TooDeep:
      return Text(texts::kMapTooDeep).arg(QString::number(kMaxNestingDepth), line);
    case MarkupFault::TooManyNamespaces:
      return Text(texts::kMapManyNamespaces).arg(QString::number(kMaxNamespaceDeclarations), line);
  }
  return std::nullopt;
}

// The markup was looked over as ASCII-compatible bytes, so the reader must read them as such.
bool IsUtf8Name(QStringView encoding) {
  return encoding.isEmpty() || encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0 ||
         encoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
}

struct RawLayer {
  QString name;  // as messages show it
  QList<quint32> gids;
};

class TmxParser {
 public:
  TmxParser(QIODevice& device, const MarkupScan& scan) : xml_(device, scan) {}

  TmxRead Parse() {
    TmxRead read;
    if (Problem problem = ParseDocument())
      read.problem = *problem;
    else if (Problem problem = MapCodes(read.map))
      read.problem = *problem;
    return read;
  }

 private:
  // A document type declaration comes as a token of its own and is passed over: the scan let
  // through only one that names an external DTD, which Qt never fetches, and no entity
  // resolver is set, so no entity is ever looked up.
  Problem ParseDocument() {
    bool map_seen = false;
    while (!xml_.AtEnd()) {
      const QXmlStreamReader::TokenType token = xml_.ReadNext();
      if (token == QXmlStreamReader::StartDocument && !IsUtf8Name(xml_.Reader().documentEncoding()))
        return Text(texts::kMapNotUtf8).arg(Shown(xml_.Reader().documentEncoding()));
      if (token != QXmlStreamReader::StartElement)
        continue;
      if (xml_.Reader().name() != QLatin1String("map"))
        return Text(texts::kMapNoMap);
      if (Problem problem = ReadMap())
        return problem;
      map_seen = true;
    }
    if (xml_.Reader().hasError()) {
      return Text(texts::kMapNotXml)
          .arg(QString::number(xml_.LineNumber()), Shown(xml_.Reader().errorString()));
    }
    return map_seen ? Problem() : Text(texts::kMapNoMap);
  }

  // An entity reference. The scan refuses every one before the reader starts, so this only
  // guards the reader against a fault of the scan.
  Problem EntityProblem() const {
    return Text(texts::kMapEntity)
        .arg(Shown(xml_.Reader().name()), QString::number(xml_.LineNumber()));
  }

  // Moves to the next child element of the current one; false at its end or at an error.
  bool NextChild(Problem& problem) {
    while (!xml_.AtEnd()) {
      const QXmlStreamReader::TokenType token = xml_.ReadNext();
      if (token == QXmlStreamReader::StartElement)
        return true;
      if (token == QXmlStreamReader::EndElement)
        return false;
      if (token == QXmlStreamReader::EntityReference) {
        problem = EntityProblem();
        return false;
      }
    }
    return false;
  }

  Problem ReadSize(const char* name, int& value) {
    const QString text = xml_.Reader().attributes().value(QLatin1String(name)).toString();
    const std::optional<int> parsed = ParseCount(text, kMaxColumns);
    if (!parsed)
      return Text(texts::kMapBadSize).arg(QLatin1String(name), Shown(text));
    value = *parsed;
    return std::nullopt;
  }

  Problem ReadMap() {
    const QXmlStreamAttributes attributes = xml_.Reader().attributes();
    // A map without an orientation, as older or hand-written maps come, is orthogonal.
    const QStringView orientation = attributes.value(QLatin1String("orientation"));
    if (!orientation.isEmpty() && orientation != QLatin1String("orthogonal"))
      return Text(texts::kMapOrientation).arg(Shown(orientation));
    if (attributes.value(QLatin1String("infinite")) == QLatin1String("1"))
      return Text(texts::kMapInfinite);
    if (Problem problem = ReadSize("width", width_))
      return problem;
    if (Problem problem = ReadSize("height", height_))
      return problem;
    Problem problem;
    while (NextChild(problem)) {
      const QStringView name = xml_.Reader().name();
      if (name == QLatin1String("tileset"))
        problem = ReadTileset();
      else if (name == QLatin1String("layer"))
        problem = layers_.size() == kMaxLayers ? Text(texts::kMapTooManyLayers) : ReadLayer();
      else if (name == QLatin1String("objectgroup"))
        problem = Text(texts::kMapObjectLayer);
      else if (name == QLatin1String("imagelayer"))
        problem = Text(texts::kMapImageLayer);
      else if (name == QLatin1String("group"))
        problem = Text(texts::kMapGroupLayer);
      else
        xml_.SkipCurrentElement();
      if (problem)
        return problem;
    }
    if (problem)
      return problem;
    if (layers_.isEmpty() && !xml_.Reader().hasError())
      return Text(texts::kMapNoTileLayer);
    return std::nullopt;
  }

  // Only the first tile id matters; a tileset's own file is never opened.
  Problem ReadTileset() {
    const QString text = xml_.Reader().attributes().value(QLatin1String("firstgid")).toString();
    bool ok = false;
    const qint64 first_gid = text.toLongLong(&ok);
    if (!ok || first_gid < 1 || first_gid >= kFlagBits)
      return Text(texts::kMapBadFirstGid).arg(Shown(text));
    first_gids_.append(first_gid);
    xml_.SkipCurrentElement();
    return std::nullopt;
  }

  Problem ReadLayer() {
    RawLayer layer;
    const QXmlStreamAttributes attributes = xml_.Reader().attributes();
    layer.name = Shown(attributes.value(QLatin1String("name")));
    const QString width = attributes.value(QLatin1String("width")).toString();
    const QString height = attributes.value(QLatin1String("height")).toString();
    if ((!width.isEmpty() && width != QString::number(width_)) ||
        (!height.isEmpty() && height != QString::number(height_))) {
      return Text(texts::kMapLayerSize)
          .arg(layer.name, Shown(width), Shown(height), QString::number(width_),
               QString::number(height_));
    }
    bool data_seen = false;
    Problem problem;
    while (NextChild(problem)) {
      if (xml_.Reader().name() != QLatin1String("data") || data_seen) {
        xml_.SkipCurrentElement();
        continue;
      }
      data_seen = true;
      if ((problem = ReadData(layer)))
        return problem;
    }
    if (problem)
      return problem;
    if (!data_seen && !xml_.Reader().hasError())
      return Text(texts::kMapNoData).arg(layer.name);
    layers_.append(layer);
    return std::nullopt;
  }

  Problem ReadData(RawLayer& layer) {
    TmxLayerData data;
    const QXmlStreamAttributes attributes = xml_.Reader().attributes();
    data.encoding = attributes.value(QLatin1String("encoding")).toString();
    data.compression = attributes.value(QLatin1String("compression")).toString();
    const qsizetype cell_count = qsizetype{width_} * height_;
    // CSV is read as the text arrives; other data is gathered and decoded as a whole.
    const bool plain_csv = data.encoding == QLatin1String("csv") && data.compression.isEmpty();
    CsvTileReader csv(cell_count, layer.gids);
    while (!xml_.AtEnd()) {
      const QXmlStreamReader::TokenType token = xml_.ReadNext();
      if (token == QXmlStreamReader::Characters) {
        if (plain_csv)
          csv.Feed(xml_.Text());
        else
          data.text += xml_.Text();
      } else if (token == QXmlStreamReader::StartElement) {
        if (xml_.Reader().name() == QLatin1String("chunk"))
          return Text(texts::kMapChunks).arg(layer.name);
        if (xml_.Reader().name() == QLatin1String("tile"))
          return Text(texts::kMapXmlTiles).arg(layer.name);
        xml_.SkipCurrentElement();
      } else if (token == QXmlStreamReader::EntityReference) {
        return EntityProblem();
      } else if (token == QXmlStreamReader::EndElement) {
        break;
      }
    }
    if (xml_.Reader().hasError())
      return std::nullopt;  // reported as a whole by ParseDocument
    if (data.encoding.isEmpty())
      return Text(texts::kMapXmlTiles).arg(layer.name);
    const LayerDataResult result =
        plain_csv ? csv.Finish() : DecodeLayerData(data, cell_count, layer.gids);
    return DataProblem(result, data, layer.name, cell_count);
  }

  static Problem DataProblem(const LayerDataResult& result, const TmxLayerData& data,
                             const QString& name, qsizetype cell_count) {
    switch (result.error) {
      case LayerDataError::None:
        return std::nullopt;
      case LayerDataError::Encoding:
        return Text(texts::kMapEncoding).arg(name, Shown(data.encoding));
      case LayerDataError::Compression:
        return Text(texts::kMapCompression).arg(name, Shown(data.compression));
      case LayerDataError::BadCsv:
        return Text(texts::kMapBadCsv).arg(name, Shown(result.detail));
      case LayerDataError::BadBase64:
        return Text(texts::kMapBadBase64).arg(name);
      case LayerDataError::BadCompressed:
        return Text(texts::kMapBadCompressed).arg(name, Shown(data.compression));
      case LayerDataError::TileCount:
        return Text(texts::kMapTileCount)
            .arg(name, QString::number(result.count), QString::number(cell_count));
    }
    return std::nullopt;
  }

  // Turns every layer's tile ids into codes. The codes of two tilesets would fold onto each
  // other, so every tile of every layer taken must come from one tileset, the one of the first
  // tile (layer by layer, row by row); a map may declare more tilesets than it uses.
  Problem MapCodes(TmxMap& map) {
    std::sort(first_gids_.begin(), first_gids_.end());
    map.width = width_;
    map.height = height_;
    qint64 used_first_gid = 0;  // none until the first tile
    // Ids from `low` up to below `high` are tiles of the used tileset that make codes; every
    // other id goes the long way, which also finds the faults.
    quint32 low = 0;
    quint32 high = 0;
    for (const RawLayer& layer : layers_) {
      QByteArray codes(layer.gids.size(), '\0');
      char* const out = codes.data();
      const quint32* const gids = layer.gids.constData();
      for (qsizetype k = 0; k < layer.gids.size(); ++k) {
        const quint32 gid = gids[k];
        if (gid - low < high - low) {
          out[k] = static_cast<char>(gid - low);
          continue;
        }
        if (gid == 0)
          continue;
        if (Problem problem = CodeOf(layer.name, gid, k, used_first_gid, out[k]))
          return problem;
        SetFastRange(used_first_gid, low, high);
      }
      map.layers.append(codes);
    }
    return std::nullopt;
  }

  // The ids that CodeOf turns into codes of the tileset of `first_gid` without a fault: up to
  // its 256th tile and below the next tileset's first id, without flag bits (every id from
  // kFirstFlagged on has one).
  void SetFastRange(qint64 first_gid, quint32& low, quint32& high) const {
    const auto next = std::upper_bound(first_gids_.begin(), first_gids_.end(), first_gid);
    qint64 end = std::min<qint64>(first_gid + kCodeCount, kFirstFlagged);
    if (next != first_gids_.end())
      end = std::min(end, *next);
    low = static_cast<quint32>(first_gid);
    high = static_cast<quint32>(std::max(end, first_gid));
  }

  // The code of tile id `gid` at `index` of a layer, which must come from the tileset of
  // `used_first_gid` once that is known (not 0).
  Problem CodeOf(const QString& layer_name, quint32 gid, qsizetype index, qint64& used_first_gid,
                 char& code) const {
    const QString column = QString::number(index % width_ + 1);
    const QString row = QString::number(index / width_ + 1);
    if (gid & kFlagBits)
      return Text(texts::kMapFlipped).arg(layer_name, column, row);
    // The tileset of a tile is the one with the largest first id not above it.
    const auto next = std::upper_bound(first_gids_.begin(), first_gids_.end(), qint64{gid});
    if (next == first_gids_.begin())
      return Text(texts::kMapNoTileset).arg(layer_name, QString::number(gid), column, row);
    const qint64 first_gid = *(next - 1);
    if (used_first_gid != 0 && first_gid != used_first_gid) {
      return Text(texts::kMapTwoTilesets)
          .arg(layer_name, QString::number(gid), column, row, QString::number(first_gid),
               QString::number(used_first_gid));
    }
    used_first_gid = first_gid;
    const qint64 local = gid - first_gid;
    if (local >= kCodeCount) {
      return Text(texts::kMapTileBeyond)
          .arg(layer_name, QString::number(gid), column, row, QString::number(local));
    }
    code = static_cast<char>(local);
    return std::nullopt;
  }

  // The tokens come from the stream, the rest of each token from its reader.
  MapXmlStream xml_;
  int width_ = 0;
  int height_ = 0;
  QList<qint64> first_gids_;
  QList<RawLayer> layers_;
};

}  // namespace

TmxRead ParseTmxMap(QIODevice& device) {
  // The markup is looked over before the XML reader starts, then the map is read from the start.
  const qint64 start = device.pos();
  const MarkupScan scan = ScanXmlMarkup(device);
  if (Problem problem = MarkupProblem(scan))
    return {*problem, {}};
  if (!device.seek(start))
    return {Text(texts::kMapCannotRead), {}};
  return TmxParser(device, scan).Parse();
}

}  // namespace kletko::interop
