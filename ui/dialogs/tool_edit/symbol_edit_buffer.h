#pragma once

#include <cstdint>

#include "symbol_table.h"

namespace kletko {

// The symbol editor's working copy of one symbol and the rules that record, delete and clear
// its shapes. Element numbers are 1..20; elements 1..NextElement()-1 hold shapes, except for a
// full symbol, where NextElement() is 20 and element 20 holds the twentieth shape. Elements
// behind NextElement() are neither drawn nor stored, whatever they hold.
class SymbolEditBuffer {
 public:
  static constexpr int kFirstElement = 1;
  static constexpr int kLastElement = kElementsPerSymbol;

  // Copies the shapes of `symbol` up to its first empty element; the kinds of all other
  // elements become 0, their other fields stay as the buffer held them.
  void Load(const Symbol& symbol);
  // The symbol as stored: `symbol` with every kind 0 except elements 1..NextElement(), which
  // take the buffer's ten fields.
  Symbol StoredOver(const Symbol& symbol) const;

  // A press at canvas position (x, y), already within 0..255.
  void Press(int x, int y);
  // A release at canvas position (x, y), any value; records a shape of `kind` (1..4) in
  // `color` when a press came first. Returns whether a shape was recorded.
  bool Release(double x, double y, uint8_t kind, uint8_t color);
  // Removes the last shape; with twenty shapes it clears element 19 (element 20 stays behind).
  void DeleteLast();
  // Every field of every element becomes 0.
  void Clear();

  int NextElement() const { return next_element_; }
  bool IsPressed() const { return pressed_; }
  const Symbol& Elements() const { return elements_; }
  const SymbolElement& Element(int number) const { return elements_[number - 1]; }

 private:
  SymbolElement& ElementAt(int number) { return elements_[number - 1]; }

  Symbol elements_{};
  int next_element_ = kFirstElement;
  bool pressed_ = false;
  int press_x_ = 0;
  int press_y_ = 0;
};

}  // namespace kletko
