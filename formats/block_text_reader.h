#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>

#include "block_text_reading.h"
#include "source_names.h"

namespace kletko {

// Reads a table of numbers as a block: a level as programs keep it in their source (C, C++,
// C#, Java, Go, Rust, JavaScript, TypeScript, Python, Lua: the declaration around the table,
// comments, `#define`d names, numbers in every notation), CSV, our own digit coding and our
// copy form. See ReadSourceTables for what is a table, its rows and its layers; every number
// must be 0..255, every row of a layer as long as its first, every layer as large as the first.
BlockTextReading ReadBlockText(QStringView text, const SourceNames& given = SourceNames());
// The same for text in UTF-8, as the clipboard holds it.
BlockTextReading ReadBlockText(QByteArrayView utf8, const SourceNames& given = SourceNames());

// What refuses a text before it is read: no digit at all (NoNumber, or ForeignDigit naming the
// first digit of another script), or more than `max_length` bytes.
std::optional<BlockTextReading> RefuseBlockTextEarly(std::string_view text, qsizetype max_length);

// The message that tells the user why the text cannot be pasted, naming the first bad line.
QString BlockTextMessage(const BlockTextReading& reading);

}  // namespace kletko
