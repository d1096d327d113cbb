/*
 * Compile-time limits on columns, rows, layers, codes and the per-code shape bytes.
 */
#pragma once

// The hard limits of the document's fixed stores.
namespace kletko {

inline constexpr int kMaxColumns = 1000;
inline constexpr int kMaxRows = 1000;
inline constexpr int kMaxLayers = 3;
// 256 codes cover every value of the one-byte codes the cells hold.
inline constexpr int kCodeCount = 256;
inline constexpr int kElementsPerSymbol = 20;
inline constexpr int kFieldsPerElement = 10;
inline constexpr int kLabelLength = 10;
inline constexpr int kShapeBytesPerCode = kElementsPerSymbol * kFieldsPerElement;  // 200
inline constexpr int kShapeBlockSize = kCodeCount * kShapeBytesPerCode;            // 51 200

}  // namespace kletko
