/*
 * Keeps the buffer's element bookkeeping. Load and StoredOver move elements between a Symbol and
 * the buffer up to NextElement. Press remembers a corner, and the following Release writes one
 * shape at NextElement and advances it; DeleteLast and Clear move it back. Element numbers are
 * 1-based, so ElementAt(n) reads index n - 1.
 */
#include "symbol_edit_buffer.h"

#include <algorithm>
#include <cmath>

namespace kletko {

namespace {

// A release position to a canvas byte: clamped into 0..255, then floored.
uint8_t CanvasByte(double value) {
  // For example 300.7 gives 255, -3 gives 0 and 12.9 gives 12.
  return static_cast<uint8_t>(std::floor(std::clamp(value, 0.0, 255.0)));
}

}  // namespace

void SymbolEditBuffer::Load(const Symbol& symbol) {
  for (SymbolElement& element : elements_)
    element.SetField(kFieldKind, 0);
  next_element_ = kLastElement;
  // Scans from element 20 down, so the last match, the smallest empty element, wins; with no empty
  // element the number stays 20. Example: shapes in 1..3 and element 4 empty give 4, and elements
  // 1..4 are copied.
  for (int e = kLastElement; e >= kFirstElement; --e) {
    if (symbol[e - 1].Kind() == 0)
      next_element_ = e;
  }
  std::copy(symbol.begin(), symbol.begin() + next_element_, elements_.begin());
}

Symbol SymbolEditBuffer::StoredOver(const Symbol& symbol) const {
  Symbol stored = symbol;
  for (SymbolElement& element : stored)
    element.SetField(kFieldKind, 0);
  std::copy(elements_.begin(), elements_.begin() + next_element_, stored.begin());
  return stored;
}

void SymbolEditBuffer::Press(int x, int y) {
  pressed_ = true;
  press_x_ = x;
  press_y_ = y;
}

bool SymbolEditBuffer::Release(double x, double y, uint8_t kind, uint8_t color) {
  // A release without an accepted press, such as one after a press on the border, records nothing.
  if (!pressed_)
    return false;
  const uint8_t release_x = CanvasByte(x);
  const uint8_t release_y = CanvasByte(y);
  SymbolElement& element = ElementAt(next_element_);
  element.SetField(kFieldKind, kind);
  element.SetField(kFieldColor, color);
  if (kind == static_cast<uint8_t>(ElementKind::Point)) {
    // A point lies where the button was released; its second corner keeps what it held.
    element.SetField(kFieldX1, release_x);
    element.SetField(kFieldY1, release_y);
  } else {
    // Corners stay in the order drawn.
    element.SetField(kFieldX1, static_cast<uint8_t>(press_x_));
    element.SetField(kFieldY1, static_cast<uint8_t>(press_y_));
    element.SetField(kFieldX2, release_x);
    element.SetField(kFieldY2, release_y);
  }
  // Once 20 is reached, each further release rewrites element 20.
  next_element_ = std::min(next_element_ + 1, kLastElement);
  pressed_ = false;
  return true;
}

void SymbolEditBuffer::DeleteLast() {
  // From NextElement 1 the number would reach 0, so it is put back to 1 and nothing is cleared.
  --next_element_;
  if (next_element_ >= kFirstElement)
    ElementAt(next_element_).SetField(kFieldKind, 0);
  else
    next_element_ = kFirstElement;
}

void SymbolEditBuffer::Clear() {
  elements_ = Symbol{};
  next_element_ = kFirstElement;
}

}  // namespace kletko
