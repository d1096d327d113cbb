#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

#include "cell_block.h"
#include "source_template.h"

class QMimeData;

namespace kletko {

// Our own clipboard type: two running editors exchange blocks exactly through it.
inline constexpr char kBlockMimeType[] = "application/x-kletkograf-block";

// The block in our clipboard type: a 20-byte header (the signature "KLETBLOK", then version 1,
// width, height, layer count and the source column and row, each a 16-bit little-endian number,
// 0 for a source not known) followed by the codes, row by row, layer after layer.
QByteArray EncodeBlock(const CellBlock& block);
// The block of bytes in our clipboard type; none when anything in them is not as EncodeBlock
// writes it (another version, sizes beyond 1000 x 1000 x 3, a length that does not match).
std::optional<CellBlock> DecodeBlock(QByteArrayView bytes);

// A clipboard content of the block in two forms at once: our type and, as text/plain, `text`:
// the copy form of BuildBlockCopyText unless the caller gives another (the block written into
// the text it was pasted from). The caller may add a picture.
std::unique_ptr<QMimeData> MakeBlockMimeData(const CellBlock& block);
std::unique_ptr<QMimeData> MakeBlockMimeData(const CellBlock& block, const QByteArray& text);

// What the clipboard holds for Paste: a block (our type, else a table of numbers in its text),
// nothing that is a block (no error), or a table of numbers that cannot be a block (the message
// for the user in `error`). A block read from text comes with its text's template.
struct ClipboardBlock {
  std::optional<CellBlock> block;
  QString error;
  std::shared_ptr<const SourceTemplate> source;
  // When the text was refused for names without a value: those names, to ask the user for.
  QStringList missing_names;
};
// A table read from a text (a flat table, or rows split over two lines) whose layer has as many
// cells as a place of `width` x `height` (a selection, or the whole matrix) but another width
// is taken `width` to a row, row after row, and its text's template with it, so that the copy
// back still finds it. True when it was folded.
bool FoldIntoPlace(ClipboardBlock& read, int width, int height);

// `given` are values of names that a text takes from elsewhere.
ClipboardBlock ReadClipboardBlock(const QMimeData* data, const SourceNames& given = SourceNames());

}  // namespace kletko
