/*
 * Holds the fixed English reasons a TMX map is refused, as char arrays with numbered placeholders
 * %1, %2 and so on for the lines, names and values each one quotes. Each reason follows the map's
 * name, so it starts with a verb, or with the layer it blames.
 */
#pragma once

// Why a TMX map is refused, in one line: the tool prints it after the map's name, the editor
// shows it in its message. The reasons are English, as the tool serves build pipelines.
namespace kletko::interop::texts {

inline constexpr char kMapCannotRead[] = "cannot be read";
// %1 is the line, %2 the description of the XML fault.
inline constexpr char kMapNotXml[] = "is not a well-formed XML file (line %1: %2)";
inline constexpr char kMapNoMap[] = "is not a TMX map (no <map> element)";
inline constexpr char kMapZeroByte[] =
    "holds a zero byte (line %1), so it is not UTF-8 text; only UTF-8 maps are taken";
inline constexpr char kMapNotUtf8[] = "has the encoding \"%1\"; only UTF-8 maps are taken";
// %1 is the element's name, %2 the attribute limit and %3 the line.
inline constexpr char kMapManyAttributes[] =
    "has an element <%1> with more than %2 attributes (line %3); no TMX element has so many";
// %1 is the depth limit and %2 the line.
inline constexpr char kMapTooDeep[] = "has elements nested more than %1 deep (line %2)";
inline constexpr char kMapManyNamespaces[] =
    "has more than %1 namespace declarations (line %2); a map needs none";
// The adjacent literals join into one line of text, as in every split reason here.
inline constexpr char kMapDeclaration[] =
    "has markup \"<!\" that opens no comment, CDATA section or document type declaration "
    "(line %1)";
inline constexpr char kMapDtdOutOfPlace[] =
    "has a second document type declaration or one after the first element (line %1)";
inline constexpr char kMapDtdSubset[] =
    "has a document type declaration with an internal subset (line %1); entities are not "
    "expanded, so it is refused";
inline constexpr char kMapDtdForm[] =
    "has a document type declaration other than <!DOCTYPE NAME>, <!DOCTYPE NAME SYSTEM \"URI\"> "
    "or <!DOCTYPE NAME PUBLIC \"ID\" \"URI\"> (line %1)";
// %1 is the entity's name as written and %2 the line.
inline constexpr char kMapEntity[] =
    "uses the entity \"%1\" (line %2); only the five predefined entities and character "
    "references are taken";
inline constexpr char kMapOrientation[] =
    "has the orientation \"%1\"; only orthogonal maps are taken";
inline constexpr char kMapInfinite[] = "is an infinite map; only fixed-size maps are taken";
// %1 is the size attribute's name and %2 its value as written; the range 1 to 1000 is fixed in the
// text.
inline constexpr char kMapBadSize[] = "has a %1 of \"%2\"; 1 to 1000 is taken";
inline constexpr char kMapNoTileLayer[] = "has no tile layer";
inline constexpr char kMapTooManyLayers[] = "has more than 3 tile layers";
// %2 x %3 is the layer's size and %4 x %5 the map's.
inline constexpr char kMapLayerSize[] = "layer \"%1\" is %2 x %3, but the map is %4 x %5";
inline constexpr char kMapObjectLayer[] = "has an object layer; only tile layers are taken";
inline constexpr char kMapImageLayer[] = "has an image layer; only tile layers are taken";
inline constexpr char kMapGroupLayer[] = "has a group layer; only tile layers are taken";
inline constexpr char kMapChunks[] = "layer \"%1\" holds chunks; only fixed-size maps are taken";
inline constexpr char kMapNoData[] = "layer \"%1\" has no data";
inline constexpr char kMapXmlTiles[] =
    "layer \"%1\" holds XML <tile> elements; CSV or base64 data is taken";
// The lower-case "csv" and "base64" are the encodings as they are written in the map.
inline constexpr char kMapEncoding[] =
    "layer \"%1\" has the data encoding \"%2\"; csv or base64 "
    "is taken";
inline constexpr char kMapCompression[] =
    "layer \"%1\" has the compression \"%2\"; none, zlib or gzip is taken";
inline constexpr char kMapBadCsv[] = "layer \"%1\": bad CSV data (%2)";
inline constexpr char kMapBadBase64[] = "layer \"%1\": bad base64 data";
inline constexpr char kMapBadCompressed[] = "layer \"%1\": the %2 data cannot be unpacked";
// %2 is the number of tiles found and %3 the map's width times its height.
inline constexpr char kMapTileCount[] = "layer \"%1\" holds %2 tiles, but the map has %3 cells";
// %2 and %3 give where the flagged tile stands.
inline constexpr char kMapFlipped[] =
    "layer \"%1\" has a flipped or rotated tile at column %2, row %3; flags are not taken";
inline constexpr char kMapNoTileset[] =
    "layer \"%1\": tile id %2 at column %3, row %4 belongs to no tileset";
// %5 is the tile's place within its tileset, which lies beyond the codes 0 to 255.
inline constexpr char kMapTileBeyond[] =
    "layer \"%1\": tile id %2 at column %3, row %4 is tile %5 of its tileset; codes 0 to 255 "
    "are taken";
// %5 is the firstgid of this tile's tileset and %6 the firstgid of the tiles read before it.
inline constexpr char kMapTwoTilesets[] =
    "layer \"%1\": tile id %2 at column %3, row %4 is of the tileset with the firstgid %5, but "
    "the tiles before it are of the one with the firstgid %6; tiles of one tileset are taken";
inline constexpr char kMapBadFirstGid[] = "has a tileset with the firstgid \"%1\"";

}  // namespace kletko::interop::texts
