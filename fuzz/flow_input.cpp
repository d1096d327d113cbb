/*
 * Turns raw fuzz bytes into a FlowInput. The first kControlSize bytes are the control block, and
 * short inputs read zeros for the bytes they lack. The control block's flag bits and numbers fill
 * the fields, and two bytes choose where the matrix file ends and the symbol file begins. Label
 * bytes cycle through the file bytes, and CompleteFile can pad a file whose head fits the
 * capacity.
 */
#include "flow_input.h"

#include <algorithm>
#include <array>

#include "capacity.h"
#include "file_header.h"

namespace kletko::fuzz {

namespace {

// Bit masks over control byte 0. The lowest two bits hold the DiscardScript value.
enum Flag : uint8_t {
  kDiscardBits = 0x03,
  kCompleteMatrix = 0x04,
  kCompleteSymbols = 0x08,
  kSymbolsFirst = 0x10,
  kWithLabels = 0x20,
  kStartLarge = 0x40,
  kHighDensity = 0x80,
};

// High byte first. For example, 0x01 and 0x2C give 300.
int Word(const std::array<uint8_t, kControlSize>& control, size_t at) {
  return control[at] * 256 + control[at + 1];
}

// Labels from the bytes after the control block, repeated as needed, so that a short input
// still gives labels and a long one gives varied ones.
QByteArray LabelBytes(const uint8_t* data, size_t size) {
  // Zero-filled first, so empty file bytes give all-zero labels.
  QByteArray labels(kCodeCount * kLabelLength, '\0');
  if (size == 0)
    return labels;
  for (qsizetype i = 0; i < labels.size(); ++i)
    labels[i] = static_cast<char>(data[static_cast<size_t>(i) % size]);
  return labels;
}

}  // namespace

FlowInput ParseFlowInput(const uint8_t* data, size_t size) {
  std::array<uint8_t, kControlSize> control{};
  std::copy_n(data, std::min(size, kControlSize), control.begin());
  const uint8_t* files = data + std::min(size, kControlSize);
  // Never wraps below zero, as the same minimum bounds both sides.
  const size_t files_size = size - std::min(size, kControlSize);

  FlowInput input;
  const uint8_t flags = control[0];
  input.discard = static_cast<DiscardScript>(flags & kDiscardBits);
  input.complete_matrix = flags & kCompleteMatrix;
  input.complete_symbols = flags & kCompleteSymbols;
  input.symbols_first = flags & kSymbolsFirst;
  input.with_labels = flags & kWithLabels;
  input.start_large = flags & kStartLarge;
  input.high_density = flags & kHighDensity;
  input.view_width = control[1];
  input.view_height = control[2];
  input.first_column = Word(control, 3);
  input.first_row = Word(control, 5);
  input.current_layer = control[7];
  input.field_width = control[8];
  input.field_height = control[9];

  // A length larger than the file bytes takes them all and leaves the symbol file empty.
  const size_t matrix_size = std::min(files_size, static_cast<size_t>(Word(control, 10)));
  const auto* chars = reinterpret_cast<const char*>(files);
  input.matrix_file = QByteArray(chars, static_cast<qsizetype>(matrix_size));
  input.symbol_file =
      QByteArray(chars + matrix_size, static_cast<qsizetype>(files_size - matrix_size));
  if (input.with_labels)
    input.label_bytes = LabelBytes(files, files_size);
  if (input.complete_matrix)
    input.matrix_file = CompleteFile(input.matrix_file, true);
  if (input.complete_symbols)
    input.symbol_file = CompleteFile(input.symbol_file, false);
  return input;
}

QByteArray CompleteFile(const QByteArray& file, bool cells_in_file) {
  // A short, unsigned or over-capacity head is returned unchanged, as is a file already long
  // enough.
  if (file.size() < kHeaderSize || !HasSignature(file))
    return file;
  const FileHeader dims = DecodeFileHeader(file);
  if (!FitsCapacity(dims))
    return file;
  const qsizetype full = kHeaderSize + (cells_in_file ? CellCount(dims) : 0) + kShapeBlockSize;
  if (file.size() >= full)
    return file;
  QByteArray completed = file;
  completed.reserve(full);
  // The bytes after the head are repeated to fill the length.
  const qsizetype body = file.size() - kHeaderSize;
  if (body == 0) {
    completed.append(full - completed.size(), '\0');
    return completed;
  }
  while (completed.size() < full) {
    // The last copy may be partial. For example, 5 body bytes padded to 12 take 5, then 5, then 2.
    const qsizetype take = std::min(body, full - completed.size());
    completed.append(file.constData() + kHeaderSize, take);
  }
  return completed;
}

}  // namespace kletko::fuzz
