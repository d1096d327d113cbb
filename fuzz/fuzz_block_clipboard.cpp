// The block's clipboard forms on any bytes: our own type and a table of numbers as programs
// write one. A decoded block must be exactly what its bytes say; a table read as a block must
// come back from its own copy text; the text's template must give the text back byte for byte
// for the same block, and for a changed one a text that reads as the changed block; a refused
// table must name a line that exists, and the UTF-8 and UTF-16 readings of the same text must
// agree. Reading is linear in the text: the text said 64 times over takes at most a bounded
// multiple of 64 readings of it once.
#include <QElapsedTimer>
#include <QString>
#include <algorithm>

#include "block_clipboard.h"
#include "block_copy_text.h"
#include "block_text_reader.h"
#include "fuzz_support.h"
#include "source_template.h"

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
    Require(block.LayerCount() >= 1 && block.LayerCount() <= kMaxBlockTextLayers,
            "a table has 1 to 3 layers");
    const BlockTextReading again = ReadBlockText(QByteArrayView(BuildBlockCopyText(block)));
    Require(again.problem == BlockTextProblem::None && again.block == block,
            "a table's block reads back from its copy text");
  } else if (reading.problem != BlockTextProblem::NoNumber &&
             reading.problem != BlockTextProblem::TooMuchText &&
             reading.problem != BlockTextProblem::Utf16) {
    Require(reading.line >= 1 && reading.line <= LinesOf(text), "a refusal names a real line");
    Require(!BlockTextMessage(reading).isEmpty(), "a refusal has a message");
  }
  // Valid UTF-8 reads the same as the text Qt decodes from it.
  const QString decoded = QString::fromUtf8(text);
  if (decoded.toUtf8() == text) {
    const BlockTextReading wide = ReadBlockText(QStringView(decoded));
    Require(
        wide.problem == reading.problem && wide.line == reading.line && wide.block == reading.block,
        "the UTF-8 and UTF-16 readings agree");
  }
}

// The template writes the same block back as the text itself, and a changed cell (the first,
// the last, one between, chosen by the text's length) that it can write into a text that reads
// as the changed block.
void CheckTemplate(QByteArrayView bytes) {
  const QByteArray text = bytes.toByteArray();
  const SourceTextReading read = ReadSourceText(text, kMaxBlockTextLength);
  if (!read.source) {
    Require(read.reading.problem != BlockTextProblem::None, "a template for every table read");
    return;
  }
  const CellBlock& block = read.reading.block;
  Require(read.source->WriteBlock(block) == text, "the same block writes the text back");
  const size_t count = block.Codes().size();
  for (const size_t index : {size_t{0}, count - 1, static_cast<size_t>(text.size()) % count}) {
    CellBlock changed = block;
    const int x = static_cast<int>(index % static_cast<size_t>(block.Width()));
    const int y = static_cast<int>(index / static_cast<size_t>(block.Width())) % block.Height();
    const int layer = static_cast<int>(
        index / (static_cast<size_t>(block.Width()) * static_cast<size_t>(block.Height())));
    changed.Set(x, y, layer, static_cast<uint8_t>(block.At(x, y, layer) + 1 + index % 254));
    // A code that its string of characters cannot write is refused, not written.
    if (read.source->FirstUnwritable(changed))
      continue;
    const QByteArray written = read.source->WriteBlock(changed);
    const BlockTextReading again = ReadBlockText(QByteArrayView(written));
    Require(again.problem == BlockTextProblem::None && again.block == changed,
            "a changed cell written into the text reads back as written");
  }
}

// Where each timed reading leaves its result, so the reading cannot be optimised away.
volatile int g_last_problem = 0;

qint64 NanosecondsToRead(QByteArrayView text) {
  QElapsedTimer timer;
  timer.start();
  const BlockTextReading reading = ReadBlockText(text);
  const qint64 elapsed = timer.nsecsElapsed();
  g_last_problem = static_cast<int>(reading.problem);
  return elapsed;
}

// One input in sixteen (by its length and first byte) is said 64 times over and read again: a
// reading whose time grows faster than the text shows at once. The bound is wide, as the
// sanitizers and a busy machine stretch single readings.
void CheckLinearTime(QByteArrayView text) {
  if (text.isEmpty() || (text.size() + static_cast<uint8_t>(text[0])) % 16 != 0)
    return;
  constexpr int kTimes = 64;
  const QByteArray longer = text.toByteArray().repeated(kTimes);
  qint64 once = NanosecondsToRead(text);
  for (int i = 0; i < 2; ++i)
    once = std::min(once, NanosecondsToRead(text));
  constexpr qint64 kSlack = 100'000'000;  // 100 ms for a busy machine
  const qint64 bound = 8 * kTimes * std::max<qint64>(once, 20'000) + kSlack;
  // A reading stretched by the machine's load is read again: only one that is slow every time
  // grows faster than its text.
  qint64 many = NanosecondsToRead(QByteArrayView(longer));
  for (int i = 0; i < 4 && many > bound; ++i)
    many = std::min(many, NanosecondsToRead(QByteArrayView(longer)));
  Require(many <= bound, "reading time grows in proportion to the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  CheckDecoded(bytes);
  CheckTable(bytes);
  CheckTemplate(bytes);
  CheckLinearTime(bytes);
  return 0;
}
