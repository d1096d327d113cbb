#pragma once

#include <array>
#include <cstdint>

#include "capacity.h"

namespace kletko {

enum class ElementKind : uint8_t { None = 0, Point = 1, Line = 2, Box = 3, FilledBox = 4 };

// Field numbers (1-based) of a shape element.
enum ElementField : int {
  kFieldKind = 1,
  kFieldColor = 3,
  kFieldX1 = 4,
  kFieldY1 = 5,
  kFieldX2 = 6,
  kFieldY2 = 7,
};

// One shape: ten raw bytes. Reserved fields are kept as they come.
struct SymbolElement {
  std::array<uint8_t, kFieldsPerElement> fields{};

  uint8_t Field(int f) const { return fields[f - 1]; }
  void SetField(int f, uint8_t v) { fields[f - 1] = v; }
  uint8_t Kind() const { return fields[kFieldKind - 1]; }
  uint8_t Color() const { return fields[kFieldColor - 1]; }
  uint8_t X1() const { return fields[kFieldX1 - 1]; }
  uint8_t Y1() const { return fields[kFieldY1 - 1]; }
  uint8_t X2() const { return fields[kFieldX2 - 1]; }
  uint8_t Y2() const { return fields[kFieldY2 - 1]; }

  bool operator==(const SymbolElement&) const = default;
};
static_assert(sizeof(SymbolElement) == kFieldsPerElement);

using Symbol = std::array<SymbolElement, kElementsPerSymbol>;
static_assert(sizeof(Symbol) == kShapeBytesPerCode);

// Label bytes are Windows-1251 character codes; 0 means no character.
using Label = std::array<uint8_t, kLabelLength>;

// The 256 symbols: shapes (exactly the 51 200-byte block the files hold) and labels.
class SymbolTable {
 public:
  const Symbol& Shapes(int code) const { return shapes_[code]; }
  Symbol& Shapes(int code) { return shapes_[code]; }
  const Label& LabelOf(int code) const { return labels_[code]; }
  Label& LabelOf(int code) { return labels_[code]; }

  // The shapes of all codes as one block, code 0 first, in file order.
  const uint8_t* ShapeBlock() const { return reinterpret_cast<const uint8_t*>(shapes_.data()); }
  uint8_t* ShapeBlock() { return reinterpret_cast<uint8_t*>(shapes_.data()); }

  bool HasAnyShapeByte() const;

 private:
  std::array<Symbol, kCodeCount> shapes_{};
  std::array<Label, kCodeCount> labels_{};
};
static_assert(sizeof(std::array<Symbol, kCodeCount>) == kShapeBlockSize);

}  // namespace kletko
