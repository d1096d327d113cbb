// The block's clipboard forms on any bytes: our own type and the table of numbers. A decoded
// block must be exactly what its bytes say; a table read as a block must come back from its own
// digit text; a refused table must name a line that exists, and the UTF-8 and UTF-16 readings of
// the same text must agree.
#include <QString>

#include "block_clipboard.h"
#include "block_text_reader.h"
#include "fuzz_support.h"
#include "text_coding.h"

using namespace kletko;
using namespace kletko::fuzz;

namespace {

void CheckDecoded(QByteArrayView bytes) {
  const std::optional<CellBlock> block = DecodeBlock(bytes);
  if (!block)
    return;
  Require(block->Width() >= 1 && block->Width() <= 1000, "a decoded block's width");
  Require(block->Height() >= 1 && block->Height() <= 1000, "a decoded block's height");
  Require(block->LayerCount() >= 1 && block->LayerCount() <= 3, "a decoded block's layers");
  Require(EncodeBlock(*block) == bytes, "a decoded block encodes to the same bytes");
}

int LinesOf(QByteArrayView text) {
  int lines = 1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
      ++lines;
  }
  return lines;
}

void CheckTable(QByteArrayView text) {
  const BlockTextReading reading = ReadBlockText(text);
  if (reading.problem == BlockTextProblem::None) {
    const CellBlock& block = reading.block;
    Require(block.Width() >= 1 && block.Width() <= kMaxBlockTextColumns, "a table's width");
    Require(block.Height() >= 1 && block.Height() <= kMaxBlockTextRows, "a table's height");
    Require(block.LayerCount() == 1, "a table is one layer");
    const BlockTextReading again = ReadBlockText(QByteArrayView(BuildDigitCoding(block)));
    Require(again.problem == BlockTextProblem::None && again.block == block,
            "a table's block reads back from its digit text");
  } else if (reading.problem != BlockTextProblem::NoNumber &&
             reading.problem != BlockTextProblem::TooMuchText) {
    Require(reading.line >= 1 && reading.line <= LinesOf(text), "a refusal names a real line");
    Require(!BlockTextMessage(reading).isEmpty(), "a refusal has a message");
  }
  // Valid UTF-8 reads the same as the text Qt decodes from it.
  const QString decoded = QString::fromUtf8(text);
  if (decoded.toUtf8() == text) {
    const BlockTextReading wide = ReadBlockText(QStringView(decoded));
    Require(wide.problem == reading.problem && wide.line == reading.line &&
                wide.block == reading.block,
            "the UTF-8 and UTF-16 readings agree");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  CheckDecoded(bytes);
  CheckTable(bytes);
  return 0;
}
