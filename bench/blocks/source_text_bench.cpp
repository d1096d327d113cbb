// Reading program source in time linear in its length, whatever the text: 10 MB of each text
// that once took quadratic time or worse next to 10 MB of a plain table (named *_Reference).
// And the levels of retro games as Paste reads them: the largest layer as assembly data, and a
// whole Pico-8 cartridge.
#include <benchmark/benchmark.h>

#include "block_text_reader.h"
#include "cell_block.h"
#include "document.h"
#include "largest_matrix.h"
#include "source_template.h"

namespace kletko {
namespace {

constexpr qsizetype kTenMegabytes = qsizetype{10} * 1024 * 1024;

// `piece` again and again to 10 MB, after `head`.
QByteArray Repeated(const QByteArray& head, const QByteArray& piece) {
  QByteArray text = head;
  text.reserve(kTenMegabytes + piece.size());
  while (text.size() + piece.size() <= kTenMegabytes)
    text += piece;
  return text;
}

void Read(benchmark::State& state, const QByteArray& text) {
  for (auto _ : state) {
    const BlockTextReading reading = ReadBlockText(QByteArrayView(text));
    benchmark::DoNotOptimize(reading.problem);
  }
  state.counters["text_bytes"] = static_cast<double>(text.size());
}

// A line of quotes and backslashes after a small table: every ' looks for its closing quote.
void BM_ReadQuotesAndBackslashes(benchmark::State& state) {
  static const QByteArray text = Repeated("int m[] = {1, 2};\n", "'\\");
  Read(state, text);
}
BENCHMARK(BM_ReadQuotesAndBackslashes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Brackets nested as deep as the text is long.
void BM_ReadDeepBrackets(benchmark::State& state) {
  static const QByteArray text = [] {
    const qsizetype depth = kTenMegabytes / 2 - 1;
    return QByteArray(depth, '[') + "1" + QByteArray(depth, ']');
  }();
  Read(state, text);
}
BENCHMARK(BM_ReadDeepBrackets)->Unit(benchmark::kMillisecond)->UseRealTime();

// A million tiny groups joined by commas on one line.
void BM_ReadMillionTinyGroups(benchmark::State& state) {
  static const QByteArray text = Repeated("level = [", "[1],");
  Read(state, text);
}
BENCHMARK(BM_ReadMillionTinyGroups)->Unit(benchmark::kMillisecond)->UseRealTime();

// Lines of #if and #else that pair and lines that do not, around a table.
void BM_ReadConditionals(benchmark::State& state) {
  static const QByteArray text =
      Repeated("int m[] = {1, 2};\n", "#if A > 1\n#else\n#endif\n#else we could\n");
  Read(state, text);
}
BENCHMARK(BM_ReadConditionals)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two layers of a plain table of 1000 x 1000 numbers, 10 MB.
void BM_ReadPlainTable_Reference(benchmark::State& state) {
  static const QByteArray text = [] {
    QByteArray made;
    made.reserve(kTenMegabytes + 16);
    for (int layer = 0; layer < 2; ++layer) {
      for (int row = 0; row < 1000; ++row) {
        for (int column = 0; column < 1000; ++column)
          made += QByteArray::number((row * 7 + column + layer) % 256) + ", ";
        made += '\n';
      }
      made += '\n';
    }
    while (made.size() < kTenMegabytes)  // trailing blanks to 10 MB
      made += ' ';
    return made;
  }();
  Read(state, text);
}
BENCHMARK(BM_ReadPlainTable_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reads `text` as Paste reads it, its template kept. A refusal, or a block of another size, is
// reported as an error and never as a fast time.
void ReadLevel(benchmark::State& state, const QByteArray& text, int width, int height,
               const char* refused) {
  for (auto _ : state) {
    const SourceTextReading read = ReadSourceText(text, kMaxBlockTextLength, ReadBlock::kNeeded);
    if (read.reading.problem != BlockTextProblem::None || !read.source ||
        read.reading.block.Width() != width || read.reading.block.Height() != height) {
      state.SkipWithError(refused);
      break;
    }
    benchmark::DoNotOptimize(read.reading.block.Codes().data());
  }
  state.counters["text_bytes"] = static_cast<double>(text.size());
}

// The first layer of the largest matrix: the table that block_bench's digit text holds too.
CellBlock LargestLayer() {
  Document document;
  MakeLargestMatrix(document);
  return CopyBlock(document, CellRect{1, 1, kMaxColumns, kMaxRows}, 1, 1);
}

// A layer as an NES game's ca65 source keeps it: a label, then a `.byte` line a row of `$xx`
// numbers with a `;` comment at its end.
QByteArray AssemblySource(const CellBlock& block) {
  static const char kHex[] = "0123456789ABCDEF";
  QByteArray text =
      "; The largest level, one row of metatiles a line.\n.segment \"RODATA\"\n\nlevel:\n";
  text.reserve(qsizetype{6} * block.Width() * block.Height());
  for (int y = 0; y < block.Height(); ++y) {
    text += "    .byte ";
    const uint8_t* cells = block.Row(y, 0);
    for (int x = 0; x < block.Width(); ++x) {
      const char number[] = {'$', kHex[cells[x] >> 4], kHex[cells[x] & 15]};
      text.append(number, 3);
      if (x + 1 < block.Width())
        text += ", ";
    }
    text += " ; row " + QByteArray::number(y) + "\n";
  }
  return text;
}

// Paste of the largest layer's assembly source, next to the digit text of the same layer
// (block_bench's BM_ReadDigitTextOfOneLayer).
void BM_ReadAssemblySourceOfOneLayer(benchmark::State& state) {
  static const QByteArray text = AssemblySource(LargestLayer());
  ReadLevel(state, text, kMaxColumns, kMaxRows,
            "the assembly source was refused or read to another size than 1000 x 1000");
}
BENCHMARK(BM_ReadAssemblySourceOfOneLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

// `count` lines of `length` hexadecimal digits each, a pattern that changes from line to line.
QByteArray HexLines(int count, int length, int seed) {
  static const char kHex[] = "0123456789abcdef";
  QByteArray lines;
  for (int line = 0; line < count; ++line) {
    for (int i = 0; i < length; ++i)
      lines += kHex[(line * 7 + i * seed) % 16];
    lines += '\n';
  }
  return lines;
}

// A whole .p8 cartridge with every section full: Lua code, the sprite sheet, the sprite flags,
// a map of 128 x 64 cells (64 lines of 256 digits), the sound effects and the music.
QByteArray Pico8Cartridge() {
  QByteArray text = "pico-8 cartridge // http://www.pico-8.com\nversion 41\n__lua__\n";
  for (int i = 0; i < 40; ++i)
    text += "function f" + QByteArray::number(i) + "(x,y)\n local t={1,2," + QByteArray::number(i) +
            "}\n return mget(x,y)+t[2]\nend\n";
  text += "__gfx__\n" + HexLines(128, 128, 3);
  text += "__gff__\n" + HexLines(2, 256, 5);
  text += "__map__\n" + HexLines(64, 256, 1);
  text += "__sfx__\n" + HexLines(64, 168, 11);
  text += "__music__\n";
  for (int i = 0; i < 64; ++i)
    text += "00 41424344\n";
  return text;
}

void BM_ReadPico8Cartridge(benchmark::State& state) {
  static const QByteArray text = Pico8Cartridge();
  ReadLevel(state, text, 128, 64,
            "the Pico-8 cartridge was refused or its map read to another size than 128 x 64");
}
BENCHMARK(BM_ReadPico8Cartridge)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace kletko
