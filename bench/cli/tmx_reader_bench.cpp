// Reading TMX maps: the map that tmx writes of the largest matrix, and maps of nearly 64 MB (the
// largest that from-tmx opens) built to cost the XML reader the most per byte: every element at
// the limit of attributes, elements at the limit of nesting, lookups against the limit of
// namespace declarations, and the map of a million attributes on one <tileset>, which must be
// refused. Beside each map within the limits, Qt's XML reader alone reads the same bytes (every
// token, nothing kept): the cost that no reader built on it can go below. Each counts its bytes,
// so the table compares nanoseconds per byte: a reader whose time grows faster than the map
// shows there as a ratio far beyond its goal. Qt's reader alone is left out on the flood, which
// it would take hours over (it compares each attribute with all before it).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QXmlStreamReader>

#include "document.h"
#include "largest_matrix.h"
#include "tmx_reader.h"
#include "tmx_writer.h"
#include "xml_markup_scan.h"

namespace kletko::interop {
namespace {

// Just under the 64 MB that from-tmx opens.
constexpr qsizetype kHostileBytes = 63 * 1000 * 1000;

const QByteArray kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<map version=\"1.10\" orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"16\" "
    "tileheight=\"16\" infinite=\"0\"";
const QByteArray kBody =
    " <tileset firstgid=\"1\" source=\"a.tsx\"/>\n"
    " <layer id=\"1\" name=\"L\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,2</data>"
    "</layer>\n";

// A valid two-cell map that holds copies of `filler` up to kHostileBytes before its tileset and
// layer, inside the element `wrapper` (its start tag; none when empty).
QByteArray FilledMap(const QByteArray& filler, const QByteArray& wrapper = {}) {
  QByteArray map = kHead + ">\n" + wrapper;
  const QByteArray end = wrapper.isEmpty() ? QByteArray() : QByteArray("</w>\n");
  const qsizetype copies =
      (kHostileBytes - map.size() - end.size() - kBody.size() - 8) / filler.size();
  map.reserve(kHostileBytes);
  for (qsizetype k = 0; k < copies; ++k)
    map += filler;
  return map + end + kBody + "</map>\n";
}

// Elements of kMaxAttributesPerElement attributes each, which the reader compares pairwise.
QByteArray AttributesAtTheLimit() {
  QByteArray element = " <x";
  for (int k = 0; k < kMaxAttributesPerElement; ++k)
    element += " a" + QByteArray::number(k) + "=\"0\"";
  return FilledMap(element + "/>\n");
}

// Blocks of elements nested kMaxNestingDepth deep below <map>.
QByteArray NestingAtTheLimit() {
  const int depth = kMaxNestingDepth - 1;
  return FilledMap(QByteArray("<n>").repeated(depth) + QByteArray("</n>").repeated(depth));
}

// kMaxNamespaceDeclarations declarations on one element; the names of every element inside it
// are looked up among them, the first declared last.
QByteArray NamespacesAtTheLimit() {
  QByteArray wrapper = "<w";
  for (int k = 0; k < kMaxNamespaceDeclarations; ++k)
    wrapper += " xmlns:p" + QByteArray::number(k) + "=\"urn:" + QByteArray::number(k) + "\"";
  return FilledMap("<p0:e p1:a=\"1\" b=\"2\"/>", wrapper + ">");
}

// The map that took minutes before its markup was looked over: one <tileset> of a million and
// more attributes, the rest of the 63 MB.
QByteArray AttributeFlood() {
  QByteArray map = kHead + ">\n <tileset firstgid=\"1\"";
  map.reserve(kHostileBytes);
  for (int k = 0; map.size() < kHostileBytes - 100; ++k)
    map += " a" + QByteArray::number(k) + "=\"1\"";
  return map + "/>\n</map>\n";
}

QByteArray LargestMatrixMap() {
  Document document;
  MakeLargestMatrix(document);
  return BuildTmxMap(document, 16, QStringLiteral("largest-symbols.png"));
}

// Reads `map` as from-tmx does; `refused` says whether the map must be refused.
void ReadMap(benchmark::State& state, const QByteArray& map, bool refused) {
  for (auto _ : state) {
    QBuffer device;
    device.setData(map);
    device.open(QIODevice::ReadOnly);
    const TmxRead read = ParseTmxMap(device);
    if (read.problem.isEmpty() == refused) {
      state.SkipWithError(refused ? "the map was read" : read.problem.toUtf8().constData());
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * map.size());
  state.counters["map_MB"] = static_cast<double>(map.size()) / 1e6;
}

// Qt's XML reader alone over `map`, from a device as from-tmx reads a file: every token, nothing
// kept.
void ReadWithQtAlone(benchmark::State& state, const QByteArray& map) {
  qint64 tokens = 0;
  for (auto _ : state) {
    QBuffer device;
    device.setData(map);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&device);
    while (!xml.atEnd()) {
      xml.readNext();
      ++tokens;
    }
    if (xml.hasError()) {
      state.SkipWithError(xml.errorString().toUtf8().constData());
      break;
    }
  }
  benchmark::DoNotOptimize(tokens);
  state.SetBytesProcessed(state.iterations() * map.size());
  state.counters["map_MB"] = static_cast<double>(map.size()) / 1e6;
}

// Each map is built once a process, at its first use, as building it costs more than reading it.
const QByteArray& LargestMap() {
  static const QByteArray map = LargestMatrixMap();
  return map;
}
const QByteArray& AttributesMap() {
  static const QByteArray map = AttributesAtTheLimit();
  return map;
}
const QByteArray& NestingMap() {
  static const QByteArray map = NestingAtTheLimit();
  return map;
}
const QByteArray& NamespacesMap() {
  static const QByteArray map = NamespacesAtTheLimit();
  return map;
}
const QByteArray& FloodMap() {
  static const QByteArray map = AttributeFlood();
  return map;
}

void BM_ReadLargestMatrixMap(benchmark::State& state) {
  ReadMap(state, LargestMap(), false);
}
BENCHMARK(BM_ReadLargestMatrixMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The look over the markup alone, which every map pays before it is read.
void BM_ScanLargestMatrixMap(benchmark::State& state) {
  const QByteArray& map = LargestMap();
  for (auto _ : state) {
    QBuffer device;
    device.setData(map);
    device.open(QIODevice::ReadOnly);
    if (ScanXmlMarkup(device).fault != MarkupFault::None) {
      state.SkipWithError("the map was refused");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * map.size());
}
BENCHMARK(BM_ScanLargestMatrixMap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadMapAttributesAtTheLimit(benchmark::State& state) {
  ReadMap(state, AttributesMap(), false);
}
BENCHMARK(BM_ReadMapAttributesAtTheLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QtReaderMapAttributesAtTheLimit(benchmark::State& state) {
  ReadWithQtAlone(state, AttributesMap());
}
BENCHMARK(BM_QtReaderMapAttributesAtTheLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadMapNestingAtTheLimit(benchmark::State& state) {
  ReadMap(state, NestingMap(), false);
}
BENCHMARK(BM_ReadMapNestingAtTheLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QtReaderMapNestingAtTheLimit(benchmark::State& state) {
  ReadWithQtAlone(state, NestingMap());
}
BENCHMARK(BM_QtReaderMapNestingAtTheLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadMapNamespacesAtTheLimit(benchmark::State& state) {
  ReadMap(state, NamespacesMap(), false);
}
BENCHMARK(BM_ReadMapNamespacesAtTheLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QtReaderMapNamespacesAtTheLimit(benchmark::State& state) {
  ReadWithQtAlone(state, NamespacesMap());
}
BENCHMARK(BM_QtReaderMapNamespacesAtTheLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefuseMapAttributeFlood(benchmark::State& state) {
  ReadMap(state, FloodMap(), true);
}
BENCHMARK(BM_RefuseMapAttributeFlood)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kletko::interop
