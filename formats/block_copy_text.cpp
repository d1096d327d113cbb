#include "block_copy_text.h"

#include <array>
#include <cstring>

namespace kletko {

namespace {

// " 0," .. " 255,", formatted once; each entry is copied whole and the text goes on by its
// length.
struct CommaTable {
  std::array<std::array<char, 8>, 256> text{};
  std::array<uint8_t, 256> length{};

  CommaTable() {
    for (int code = 0; code < 256; ++code) {
      const QByteArray digits = ' ' + QByteArray::number(code) + ',';
      std::memcpy(text[static_cast<size_t>(code)].data(), digits.constData(),
                  static_cast<size_t>(digits.size()));
      length[static_cast<size_t>(code)] = static_cast<uint8_t>(digits.size());
    }
  }
};

const CommaTable& Commas() {
  static const CommaTable table;
  return table;
}

}  // namespace

QByteArray BuildBlockCopyText(const CellBlock& block) {
  if (block.IsEmpty())
    return {};
  const int width = block.Width();
  const qsizetype lines = qsizetype{block.Height()} * block.LayerCount();
  // " 255," a cell, LF a line, one empty line between layers, and room for the last copy of 8.
  QByteArray text(lines * (qsizetype{width} * 5 + 1) + block.LayerCount() + 8, Qt::Uninitialized);
  const CommaTable& commas = Commas();
  char* out = text.data();
  for (int layer = 0; layer < block.LayerCount(); ++layer) {
    if (layer > 0)
      *out++ = '\n';
    for (int y = 0; y < block.Height(); ++y) {
      const uint8_t* cells = block.Row(y, layer);
      for (int x = 0; x < width; ++x) {
        std::memcpy(out, commas.text[cells[x]].data(), 8);
        out += commas.length[cells[x]];
      }
      *out++ = '\n';
    }
  }
  text.truncate(out - text.constData());
  return text;
}

}  // namespace kletko
