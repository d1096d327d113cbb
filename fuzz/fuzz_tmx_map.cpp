// The TMX map reader (the tool's and the editor's) on any bytes: the read must end in time
// (libFuzzer's -timeout), give a map within the matrix's limits or a one-line reason, and whatever
// the look over the markup lets through must keep Qt's XML reader within the limits it promises: no
// element with more attributes, no deeper nesting, no more namespace declarations, at most one
// document type declaration, before the first element and declaring nothing, no entity
// reference, and only UTF-8.
#include <QBuffer>
#include <QXmlStreamReader>

#include "capacity.h"
#include "fuzz_support.h"
#include "tmx_reader.h"
#include "xml_markup_scan.h"

using namespace kletko;
using namespace kletko::interop;
using namespace kletko::fuzz;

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

void CheckRead(const TmxRead& read) {
  if (!read.problem.isEmpty()) {
    Require(!read.problem.contains(QLatin1Char('\n')), "the reason is one line");
    Require(read.problem.size() <= 400, "the reason quotes at most 80 characters of the map");
    return;
  }
  const TmxMap& map = read.map;
  Require(map.width >= 1 && map.width <= kMaxColumns, "the map's width");
  Require(map.height >= 1 && map.height <= kMaxRows, "the map's height");
  Require(!map.layers.isEmpty() && map.layers.size() <= kMaxLayers, "the map's layer count");
  for (const QByteArray& layer : map.layers)
    Require(layer.size() == qsizetype{map.width} * map.height, "every layer fills the map");
}

// Qt's reader over markup that the scan let through, as far as the map's reader goes with it.
void CheckReaderWithinLimits(const QByteArray& bytes) {
  QXmlStreamReader xml(bytes);
  int depth = 0;
  int elements = 0;
  int doctypes = 0;
  qsizetype namespaces = 0;
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartDocument: {
        const QStringView encoding = xml.documentEncoding();
        if (!encoding.isEmpty() &&
            encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0 &&
            encoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) != 0)
          return;  // the map's reader stops here
        break;
      }
      case QXmlStreamReader::DTD:
        Require(++doctypes == 1 && elements == 0,
                "one document type declaration, before the first element");
        Require(xml.entityDeclarations().isEmpty() && xml.notationDeclarations().isEmpty(),
                "a document type declaration that declares nothing");
        break;
      case QXmlStreamReader::EntityReference:
        Require(false, "no entity reference passes the scan");
        break;
      case QXmlStreamReader::StartElement:
        ++elements;
        Require(++depth <= kMaxNestingDepth, "nesting within the limit");
        Require(xml.attributes().size() + xml.namespaceDeclarations().size() <=
                    kMaxAttributesPerElement,
                "attributes within the limit");
        namespaces += xml.namespaceDeclarations().size();
        Require(namespaces <= kMaxNamespaceDeclarations, "namespace declarations within the limit");
        break;
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      default:
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const MarkupScan scan = Scan(bytes);
  Require(scan.name.size() <= kQuotedNameBytes, "the quoted name is kept short");
  Require(scan.fault == MarkupFault::None || scan.line >= 1, "a fault has its line");
  CheckRead(Read(bytes));
  if (scan.fault == MarkupFault::None)
    CheckReaderWithinLimits(bytes);
  return 0;
}
