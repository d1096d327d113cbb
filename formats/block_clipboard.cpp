/*
 * Moves cell blocks through the clipboard in two forms: a binary form with a 20-byte header
 * followed by the raw codes, and plain text from BuildBlockCopyText. EncodeBlock and DecodeBlock
 * are the binary round trip, and MakeBlockMimeData puts both forms on one QMimeData.
 * ReadClipboardBlock prefers the binary form and falls back to parsing text, and FoldIntoPlace
 * reshapes a text-read block to a target width.
 */
#include "block_clipboard.h"

#include <QMimeData>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "block_copy_text.h"
#include "block_text_reader.h"
#include "capacity.h"

namespace kletko {

namespace {

constexpr char kSignature[8] = {'K', 'L', 'E', 'T', 'B', 'L', 'O', 'K'};
constexpr quint16 kVersion = 1;
// The header is eight signature bytes plus six little-endian 16-bit numbers: 8 + 6 x 2 = 20.
constexpr int kHeaderSize = 20;

// The header's 16-bit numbers, in their order after the signature.
enum HeaderField {
  kFieldVersion,
  kFieldWidth,
  kFieldHeight,
  kFieldLayers,
  kFieldColumn,
  kFieldRow
};

quint16 HeaderNumber(const char* header, HeaderField field) {
  // Each number's offset is 8 + 2 x its index; the row, for example, is at 8 + 10 = 18.
  return qFromLittleEndian<quint16>(header + sizeof(kSignature) + 2 * field);
}

void SetHeaderNumber(char* header, HeaderField field, int value) {
  qToLittleEndian<quint16>(static_cast<quint16>(value), header + sizeof(kSignature) + 2 * field);
}

}  // namespace

QByteArray EncodeBlock(const CellBlock& block) {
  const qsizetype code_count = static_cast<qsizetype>(block.Codes().size());
  QByteArray bytes(kHeaderSize + code_count, Qt::Uninitialized);
  char* header = bytes.data();
  std::memcpy(header, kSignature, sizeof(kSignature));
  // A block with no source writes column and row 0, which DecodeBlock reads back as no source.
  const CellPosition source = block.Source().value_or(CellPosition{});
  SetHeaderNumber(header, kFieldVersion, kVersion);
  SetHeaderNumber(header, kFieldWidth, block.Width());
  SetHeaderNumber(header, kFieldHeight, block.Height());
  SetHeaderNumber(header, kFieldLayers, block.LayerCount());
  SetHeaderNumber(header, kFieldColumn, source.column);
  SetHeaderNumber(header, kFieldRow, source.row);
  if (code_count > 0)
    std::memcpy(header + kHeaderSize, block.Codes().data(), static_cast<size_t>(code_count));
  return bytes;
}

std::optional<CellBlock> DecodeBlock(QByteArrayView bytes) {
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) != 0)
    return std::nullopt;
  const char* header = bytes.data();
  const int width = HeaderNumber(header, kFieldWidth);
  const int height = HeaderNumber(header, kFieldHeight);
  const int layers = HeaderNumber(header, kFieldLayers);
  const int column = HeaderNumber(header, kFieldColumn);
  const int row = HeaderNumber(header, kFieldRow);
  // Each dimension must lie in 1..capacity, and column and row must be both zero (no source) or
  // both set.
  if (HeaderNumber(header, kFieldVersion) != kVersion || width < 1 || width > kMaxColumns ||
      height < 1 || height > kMaxRows || layers < 1 || layers > kMaxLayers ||
      column > kMaxColumns || row > kMaxRows || (column == 0) != (row == 0))
    return std::nullopt;
  const qsizetype code_count = qsizetype{width} * height * layers;
  // The size must be exactly header plus width x height x layers; a 3 x 2 x 1 block needs 26
  // bytes.
  if (bytes.size() != kHeaderSize + code_count)
    return std::nullopt;
  const auto* codes = reinterpret_cast<const uint8_t*>(header + kHeaderSize);
  CellBlock block(width, height, layers, std::vector<uint8_t>(codes, codes + code_count));
  if (column != 0)
    block.SetSource(CellPosition{column, row});
  return block;
}

std::unique_ptr<QMimeData> MakeBlockMimeData(const CellBlock& block) {
  return MakeBlockMimeData(block, BuildBlockCopyText(block));
}

std::unique_ptr<QMimeData> MakeBlockMimeData(const CellBlock& block, const QByteArray& text) {
  auto data = std::make_unique<QMimeData>();
  data->setData(QString::fromLatin1(kBlockMimeType), EncodeBlock(block));
  data->setData(QStringLiteral("text/plain"), text);
  return data;
}

ClipboardBlock ReadClipboardBlock(const QMimeData* data, const SourceNames& given) {
  if (data == nullptr)
    return {};
  const QString block_type = QString::fromLatin1(kBlockMimeType);
  // The binary form wins when it decodes; a broken one falls through to the text forms.
  if (data->hasFormat(block_type)) {
    if (std::optional<CellBlock> block = DecodeBlock(data->data(block_type)))
      return {std::move(block), {}, {}, {}};
  }
  // Qt gives text/plain as its UTF-8 bytes, which are read and kept as they are. Text that
  // comes only in another form is taken as Qt decodes it; its limit counts characters.
  const QString plain_text = QStringLiteral("text/plain");
  SourceTextReading read;
  if (data->hasFormat(plain_text)) {
    read = ReadSourceText(data->data(plain_text), kMaxBlockTextLength, ReadBlock::kNeeded, given);
  } else if (data->hasText()) {
    const QString text = data->text();
    const QByteArray utf8 = text.toUtf8();
    // For text within the character limit, the byte limit is raised to its UTF-8 size, so
    // multi-byte characters cannot push it over. Longer text keeps the plain limit, which its
    // UTF-8 bytes then exceed.
    read = ReadSourceText(utf8,
                          text.size() <= kMaxBlockTextLength
                              ? std::max<qsizetype>(kMaxBlockTextLength, utf8.size())
                              : kMaxBlockTextLength,
                          ReadBlock::kNeeded, given);
  } else {
    return {};
  }
  // Only a read with no problem yields a block and its source template; otherwise the message and
  // any missing names go back.
  if (read.reading.problem == BlockTextProblem::None)
    return {std::move(read.reading.block), {}, std::move(read.source), {}};
  return {std::nullopt, BlockTextMessage(read.reading), {}, read.reading.missing_names};
}

bool FoldIntoPlace(ClipboardBlock& read, int width, int height) {
  // Folding needs both a block and the template it was read from, so blocks from the binary form
  // are never folded.
  if (!read.block || !read.source)
    return false;
  const CellBlock& block = *read.block;
  // Only a different width with the same cell count folds: 6 x 1 into width 3 gives 3 x 2.
  if (block.Width() == width || block.Width() * block.Height() != width * height)
    return false;
  std::optional<CellBlock> folded = FoldCells(block, width);
  std::shared_ptr<const SourceTemplate> source = read.source->FoldedTo(width);
  // Block and template are replaced together or not at all, so they stay in step.
  if (!folded || !source)
    return false;
  read.block = std::move(*folded);
  read.source = std::move(source);
  return true;
}

}  // namespace kletko
