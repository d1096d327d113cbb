// Reading program source in time linear in its length, whatever the text: 10 MB of each text
// that once took quadratic time or worse next to 10 MB of a plain table (named *_Reference).
#include <benchmark/benchmark.h>

#include "block_text_reader.h"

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

}  // namespace
}  // namespace kletko
