#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

namespace kletko::cli {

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

// Reads a fixed-size TMX map of 1..1000 x 1..1000 tiles with 1..3 tile layers in CSV or base64
// (uncompressed, zlib or gzip) data. A tile id g becomes g - firstgid of its tileset, which
// must be 0..255; id 0, no tile, becomes code 0. Anything else is refused by name: a document
// type declaration (so no entity is ever expanded), infinite maps and chunks, object, image and
// group layers, XML tile data, other encodings and compressions, flipped tiles, ids beyond a
// tileset's first 256 tiles. Tilesets are never followed to their files.
// The map is read from the device piece by piece, so it is never held whole in memory.
TmxRead ParseTmxMap(QIODevice& device);

}  // namespace kletko::cli
