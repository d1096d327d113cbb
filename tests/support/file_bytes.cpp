/*
 * Builds file bytes by hand: a 14-byte head, followed by the cells and shapes appended unchanged.
 */
#include "file_bytes.h"

namespace kletko::testing {

QByteArray RawHead(int b10, int b11, int b12, int b13, int b14) {
  QByteArray head("Tegrin1.0");
  for (int b : {b10, b11, b12, b13, b14})
    head.append(static_cast<char>(b));
  return head;
}

// Width and height go high byte first: a width of 300 gives 1 and 44.
QByteArray HeadFor(int width, int height, int layers) {
  return RawHead(width / 256, width % 256, height / 256, height % 256, layers);
}

QByteArray PatternBytes(qint64 size, int seed) {
  QByteArray bytes(size, '\0');
  // Masked to 0..255; the seed shifts every byte by 13 times the seed.
  for (qint64 i = 0; i < size; ++i)
    bytes[i] = static_cast<char>((i * 7 + i / 256 + seed * 13) & 0xFF);
  return bytes;
}

QByteArray MatrixFileBytes(int width, int height, int layers, const QByteArray& cells,
                           const QByteArray& shapes) {
  return HeadFor(width, height, layers) + cells + shapes;
}

QByteArray SymbolFileBytes(int width, int height, int layers, const QByteArray& shapes) {
  return HeadFor(width, height, layers) + shapes;
}

}  // namespace kletko::testing
