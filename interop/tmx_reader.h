#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

namespace kletko::interop {

// What a TMX map gives the matrix: its size and the codes of its first tile layers.
struct TmxMap {
  int width = 0;
  int height = 0;
  QList<QByteArray> layers;  // 1..3 layers, each width x height codes, row by row
};

// The map, or the one-line reason why it is refused (empty when it was read).
struct TmxRead {
  QString problem;
  TmxMap map;
};

// Reads a fixed-size orthogonal TMX map of 1..1000 x 1..1000 tiles with 1..3 tile layers in CSV
// or base64 (uncompressed, zlib or gzip) data. A tile id g becomes g - firstgid of its tileset,
// which must be 0..255; id 0, no tile, becomes code 0. Every tile of the layers must come from
// one tileset, whichever the first tile's is (layer by layer, row by row), so that no two tiles
// fold onto one code; more tilesets may be declared. A map without an orientation is taken as
// orthogonal. Anything else is refused by name: other orientations, tiles of a second tileset,
// infinite maps and chunks, object, image and group layers, XML tile data, other encodings and
// compressions, flipped tiles, ids beyond a tileset's first 256 tiles. Tilesets are never
// followed to their files.
// Before the XML reader sees it, the map's markup is looked over in one pass and refused when it
// would cost the reader more than time proportional to its size (an element with more than a
// few dozen attributes, deep nesting, many namespace declarations) or would have it declare,
// expand or fetch an entity: a document type declaration is taken only when it just names an
// external DTD, which is never read, and no entity is referred to but the predefined ones and
// characters (ScanXmlMarkup). So the map must be UTF-8, which a byte 0 or another declared
// encoding refuses. The map is read from the device piece by piece, so it is never held whole in
// memory; the device must be able to seek back to where it stood. Long texts of <data> elements
// that hold only digits, commas and blanks are read straight from the device, past the XML
// reader, which sees all the rest and reads the map to the same result (MapXmlStream).
TmxRead ParseTmxMap(QIODevice& device);

}  // namespace kletko::interop
