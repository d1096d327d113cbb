#pragma once

#include <cstddef>
#include <cstdint>

#include "symbol_table.h"

// Symbols written as the symbol editor records them, so that opening one in the editor shows
// how it was drawn: points, lines, box outlines and filled boxes in the sixteen colours, in
// elements 1..k without gaps, the reserved fields 0.
namespace kletko::samples {

// The indices of the editor's colour table.
enum Colour : uint8_t {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};

// One shape in the symbol's own 0..255 square.
struct Shape {
  ElementKind kind = ElementKind::None;
  Colour colour = kBlack;
  uint8_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

constexpr Shape Dot(Colour colour, uint8_t x, uint8_t y) {
  return {ElementKind::Point, colour, x, y, 0, 0};
}
constexpr Shape Line(Colour colour, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) {
  return {ElementKind::Line, colour, x1, y1, x2, y2};
}
constexpr Shape Frame(Colour colour, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) {
  return {ElementKind::Box, colour, x1, y1, x2, y2};
}
constexpr Shape Fill(Colour colour, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) {
  return {ElementKind::FilledBox, colour, x1, y1, x2, y2};
}

// Writes the shapes into elements first + 1, first + 2, ... of the symbol.
void PutShapes(Symbol& symbol, std::size_t first, const Shape* shapes, std::size_t count);

// The symbol of the given shapes, drawn in this order; a symbol holds at most twenty.
template <std::size_t N>
Symbol Draw(const Shape (&shapes)[N]) {
  static_assert(N <= kElementsPerSymbol, "a symbol holds at most twenty shapes");
  Symbol symbol{};
  PutShapes(symbol, 0, shapes, N);
  return symbol;
}

// The shapes drawn over a ground that several symbols share, such as a floor.
template <std::size_t M, std::size_t N>
Symbol DrawOver(const Shape (&ground)[M], const Shape (&shapes)[N]) {
  static_assert(M + N <= kElementsPerSymbol, "a symbol holds at most twenty shapes");
  Symbol symbol{};
  PutShapes(symbol, 0, ground, M);
  PutShapes(symbol, M, shapes, N);
  return symbol;
}

}  // namespace kletko::samples
