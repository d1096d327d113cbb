#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "document.h"
#include "tmx_reader.h"

namespace kletko::interop {

// A map read by ParseTmxMap becomes the document's dimensions and cells; its shapes stay.
void ApplyTmxMap(const TmxMap& map, Document& document);

// The two files of a map written from a document: the tileset picture, named after the map
// (SymbolSheetPath), and the map that names it.
struct TmxFiles {
  QString sheet_path;
  QByteArray sheet;
  QByteArray map;
};

// Both files made in memory, tiles tile_pixels square; nothing when the picture cannot be
// encoded.
std::optional<TmxFiles> MakeTmxFiles(const Document& document, int tile_pixels,
                                     const QString& map_path);

}  // namespace kletko::interop
