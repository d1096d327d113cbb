// The file paths and the text coding on the largest matrix, each next to the least work that
// could do the same job (named *_Reference), measured in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "file_commands.h"
#include "largest_matrix.h"
#include "matrix_file.h"
#include "quiet_dialogs.h"
#include "text_coding.h"

namespace kletko {
namespace {

// Built once per process: the document, a file of it to open, and the sizes the references
// need. A smoke run then costs one fixture and one iteration of each benchmark.
struct LargestFixture {
  Document document;
  QTemporaryDir folder;
  QString save_path;
  QString reference_path;
  QString open_path;
  QByteArray file_bytes;
  qsizetype digit_text_bytes = 0;
  qsizetype character_text_bytes = 0;

  LargestFixture() {
    MakeLargestMatrix(document);
    save_path = folder.filePath(QStringLiteral("saved.mtx"));
    reference_path = folder.filePath(QStringLiteral("reference.mtx"));
    open_path = folder.filePath(QStringLiteral("opened.mtx"));
    if (!WriteMatrixFile(open_path, document))
      return;
    QFile file(open_path);
    if (file.open(QIODevice::ReadOnly))
      file_bytes = file.readAll();
    digit_text_bytes = TextBytes(CodingMode::DigitSequence);
    character_text_bytes = TextBytes(CodingMode::CharacterSequence);
  }

  // The memory the window's text takes: UTF-16, two bytes per character.
  qsizetype TextBytes(CodingMode mode) const {
    return BuildCodingText(document, static_cast<int>(mode)).size() * qsizetype{sizeof(QChar)};
  }

  bool Ready() const { return folder.isValid() && file_bytes.size() > 0; }
};

LargestFixture& Largest() {
  static auto* fixture = new LargestFixture;
  return *fixture;
}

bool FixtureReady(benchmark::State& state) {
  if (Largest().Ready())
    return true;
  state.SkipWithError("the largest matrix file could not be written or read");
  return false;
}

// How the coding gets its memory. The text of the largest matrix is tens of megabytes, and
// mapping fresh pages costs far more than filling them on some machines (virtual ones above
// all), so each coding is measured both ways, its reference the same way.
// Repeated builds: every block comes from the heap and stays there, so the next build reuses
// pages that are already mapped.
void ReuseFreedMemory() {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

// The first build in a process: every large block is mapped afresh and given back when freed.
void MapFreshMemory() {
  mallopt(M_MMAP_MAX, 1 << 16);
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
  mallopt(M_TRIM_THRESHOLD, 128 << 10);
  malloc_trim(0);
}

void CountCells(benchmark::State& state) {
  state.counters["cells"] = kLargestCellCount;
}

void BM_SaveLargestMatrix(benchmark::State& state) {
  if (!FixtureReady(state))
    return;
  ReuseFreedMemory();
  LargestFixture& fixture = Largest();
  QuietDialogs ui(fixture.save_path);
  for (auto _ : state) {
    if (!SaveMatrixFile(fixture.document, ui, fixture.save_path)) {
      state.SkipWithError("SaveMatrixFile failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * fixture.file_bytes.size());
}
BENCHMARK(BM_SaveLargestMatrix)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes with one write and one fsync: what any save that reaches the disk must pay.
void BM_SaveLargestMatrix_Reference(benchmark::State& state) {
  if (!FixtureReady(state))
    return;
  ReuseFreedMemory();
  const LargestFixture& fixture = Largest();
  const QByteArray path = QFile::encodeName(fixture.reference_path);
  const QByteArray& bytes = fixture.file_bytes;
  for (auto _ : state) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written =
        fd >= 0 && ::write(fd, bytes.constData(), bytes.size()) == bytes.size() && ::fsync(fd) == 0;
    if (fd >= 0)
      ::close(fd);
    if (!written) {
      state.SkipWithError("writing the reference file failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SaveLargestMatrix_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenLargestMatrix(benchmark::State& state) {
  if (!FixtureReady(state))
    return;
  ReuseFreedMemory();
  const LargestFixture& fixture = Largest();
  Document document;
  QuietDialogs ui(fixture.open_path);
  for (auto _ : state) {
    if (!OpenCommand(document, ui)) {
      state.SkipWithError("OpenCommand failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * fixture.file_bytes.size());
}
BENCHMARK(BM_OpenLargestMatrix)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading the whole file and copying its bytes once: the least that reading and applying it
// can cost.
void BM_OpenLargestMatrix_Reference(benchmark::State& state) {
  if (!FixtureReady(state))
    return;
  ReuseFreedMemory();
  const LargestFixture& fixture = Largest();
  const qsizetype size = fixture.file_bytes.size();
  const auto copy = std::make_unique<char[]>(static_cast<size_t>(size));
  for (auto _ : state) {
    QFile file(fixture.open_path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes.size() != size) {
      state.SkipWithError("reading the file failed");
      break;
    }
    std::memcpy(copy.get(), bytes.constData(), static_cast<size_t>(size));
    benchmark::DoNotOptimize(copy.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_OpenLargestMatrix_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

enum class Memory { Reused, Fresh };

void UseMemory(Memory memory) {
  if (memory == Memory::Fresh)
    MapFreshMemory();
  else
    ReuseFreedMemory();
}

void BuildCoding(benchmark::State& state, CodingMode mode, Memory memory) {
  if (!FixtureReady(state))
    return;
  const Document& document = Largest().document;
  UseMemory(memory);
  for (auto _ : state) {
    QString text = BuildCodingText(document, static_cast<int>(mode));
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
  }
  CountCells(state);
}

// Filling a buffer as large as the text, taken from the heap like the text: the least that
// producing the text can cost.
void FillTextSizedBuffer(benchmark::State& state, qsizetype bytes, Memory memory) {
  if (!FixtureReady(state))
    return;
  UseMemory(memory);
  for (auto _ : state) {
    const auto buffer = std::unique_ptr<char[]>(new char[static_cast<size_t>(bytes)]);
    std::memset(buffer.get(), ' ', static_cast<size_t>(bytes));
    benchmark::DoNotOptimize(buffer.get());
    benchmark::ClobberMemory();
  }
  CountCells(state);
}

qsizetype DigitTextBytes() {
  return Largest().digit_text_bytes;
}

qsizetype CharacterTextBytes() {
  return Largest().character_text_bytes;
}

void BM_DigitCoding(benchmark::State& state) {
  BuildCoding(state, CodingMode::DigitSequence, Memory::Reused);
}
BENCHMARK(BM_DigitCoding)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DigitCoding_Reference(benchmark::State& state) {
  FillTextSizedBuffer(state, DigitTextBytes(), Memory::Reused);
}
BENCHMARK(BM_DigitCoding_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DigitCodingFreshMemory(benchmark::State& state) {
  BuildCoding(state, CodingMode::DigitSequence, Memory::Fresh);
}
BENCHMARK(BM_DigitCodingFreshMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DigitCodingFreshMemory_Reference(benchmark::State& state) {
  FillTextSizedBuffer(state, DigitTextBytes(), Memory::Fresh);
}
BENCHMARK(BM_DigitCodingFreshMemory_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CharacterCoding(benchmark::State& state) {
  BuildCoding(state, CodingMode::CharacterSequence, Memory::Reused);
}
BENCHMARK(BM_CharacterCoding)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CharacterCoding_Reference(benchmark::State& state) {
  FillTextSizedBuffer(state, CharacterTextBytes(), Memory::Reused);
}
BENCHMARK(BM_CharacterCoding_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CharacterCodingFreshMemory(benchmark::State& state) {
  BuildCoding(state, CodingMode::CharacterSequence, Memory::Fresh);
}
BENCHMARK(BM_CharacterCodingFreshMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CharacterCodingFreshMemory_Reference(benchmark::State& state) {
  FillTextSizedBuffer(state, CharacterTextBytes(), Memory::Fresh);
}
BENCHMARK(BM_CharacterCodingFreshMemory_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kletko
