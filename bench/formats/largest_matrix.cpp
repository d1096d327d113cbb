#include "largest_matrix.h"

#include <random>

namespace kletko {
namespace {

// Windows-1251 letters: Latin a..z and Cyrillic А..я, so the character coding converts both.
uint8_t LabelLetter(std::mt19937& random) {
  std::uniform_int_distribution<int> pick(0, 26 + 64 - 1);
  const int n = pick(random);
  return static_cast<uint8_t>(n < 26 ? 'a' + n : 0xC0 + (n - 26));
}

void FillSymbols(Document& document, std::mt19937& random) {
  std::uniform_int_distribution<int> byte(0, 255);
  for (int code = 0; code < kCodeCount; ++code) {
    Symbol symbol{};
    for (int e = 0; e < kElementsPerSymbol; ++e) {
      SymbolElement& element = symbol[e];
      element.SetField(kFieldKind, static_cast<uint8_t>(1 + (code + e) % 4));
      element.SetField(kFieldColor, static_cast<uint8_t>(1 + byte(random) % 15));
      for (const int field : {kFieldX1, kFieldY1, kFieldX2, kFieldY2})
        element.SetField(field, static_cast<uint8_t>(byte(random)));
    }
    document.SetShapes(code, symbol);
    Label label{};
    for (uint8_t& letter : label)
      letter = LabelLetter(random);
    document.SetLabel(code, label);
  }
}

}  // namespace

void MakeLargestMatrix(Document& document) {
  std::mt19937 random(20240502);  // fixed: every run measures the same document
  FillSymbols(document, random);
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(kMaxColumns);
  geometry.SetHeight(kMaxRows);
  geometry.SetLayerCount(kMaxLayers);
  // Codes at random rather than in a pattern, so no branch or table lookup is luckier than
  // in a real level.
  std::uniform_int_distribution<int> code(0, kCodeCount - 1);
  uint8_t row_cells[kMaxColumns];
  for (int layer = 1; layer <= kMaxLayers; ++layer) {
    for (int row = 1; row <= kMaxRows; ++row) {
      for (uint8_t& cell : row_cells)
        cell = static_cast<uint8_t>(code(random));
      document.SetRow(row, layer, row_cells, kMaxColumns);
    }
  }
}

}  // namespace kletko
