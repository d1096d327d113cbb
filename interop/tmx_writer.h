#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

#include "document.h"

namespace kletko::interop {

// The tileset picture that goes beside a map: level.tmx -> level-symbols.png in the same folder.
QString SymbolSheetPath(const QString& map_path);

// The first character of `text` that an XML 1.0 document cannot hold, not even escaped: a control
// character other than tab, line feed and carriage return, U+FFFE, U+FFFF, or half of a
// surrogate pair. Nothing when every character can be written.
std::optional<char32_t> CharacterXmlCannotHold(QStringView text);

// The document as a TMX map: orthogonal, right-down, fixed size, tiles tile_pixels square; one
// tile layer per matrix layer ("Слой 1".."Слой 3") in CSV, code c written as tile id c + 1 so
// that code 0 is a tile too; one tileset of the 256 symbols whose picture is `sheet_name`
// (16 columns). A code with a label carries it as the tile property "label".
QByteArray BuildTmxMap(const Document& document, int tile_pixels, const QString& sheet_name);

}  // namespace kletko::interop
