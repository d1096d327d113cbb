/*
 * Links TMX maps and documents. The layers of a parsed map, joined in order, become the document's
 * cell block. A document becomes a tileset PNG and a map that names that PNG by its file name
 * alone.
 */
#include "tmx_document.h"

#include <QBuffer>
#include <QFileInfo>

#include "file_blocks.h"
#include "layer_picture.h"
#include "tmx_writer.h"

namespace kletko::interop {

void ApplyTmxMap(const TmxMap& map, Document& document) {
  const int layer_count = static_cast<int>(map.layers.size());
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(map.width);
  geometry.SetHeight(map.height);
  geometry.SetLayerCount(layer_count);
  // The layers one after another are the matrix file's cell block.
  ApplyCellBlock(document, {map.width, map.height, layer_count}, map.layers.join(), {});
}

std::optional<TmxFiles> MakeTmxFiles(const Document& document, int tile_pixels,
                                     const QString& map_path) {
  TmxFiles files;
  files.sheet_path = SymbolSheetPath(map_path);
  QBuffer sheet_buffer(&files.sheet);
  sheet_buffer.open(QIODevice::WriteOnly);
  // The sheet is encoded first, and when that fails no map is built.
  if (!WritePng(sheet_buffer, PaintSymbolSheet(document.Symbols(), tile_pixels)))
    return std::nullopt;
  files.map = BuildTmxMap(document, tile_pixels, QFileInfo(files.sheet_path).fileName());
  return files;
}

}  // namespace kletko::interop
