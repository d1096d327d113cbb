#pragma once

#include <QByteArray>

// Matrix and symbol files built by hand from their layout, independent of the writers that
// the tests check.
namespace kletko::testing {

// "Tegrin1.0" followed by the five given head bytes (positions 10 to 14).
QByteArray RawHead(int b10, int b11, int b12, int b13, int b14);
QByteArray HeadFor(int width, int height, int layers);
// Deterministic bytes that run through every value 0..255, so reserved fields, kinds above 4
// and colours above 15 all occur.
QByteArray PatternBytes(qint64 size, int seed);
// A whole matrix file built by hand from its layout.
QByteArray MatrixFileBytes(int width, int height, int layers, const QByteArray& cells,
                           const QByteArray& shapes);
QByteArray SymbolFileBytes(int width, int height, int layers, const QByteArray& shapes);

}  // namespace kletko::testing
