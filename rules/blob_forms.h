#pragma once

#include <array>
#include <cstdint>

namespace kletko {

// The bits of a cell's eight neighbours in a blob mask.
inline constexpr uint8_t kBlobNorth = 1;
inline constexpr uint8_t kBlobNorthEast = 2;
inline constexpr uint8_t kBlobEast = 4;
inline constexpr uint8_t kBlobSouthEast = 8;
inline constexpr uint8_t kBlobSouth = 16;
inline constexpr uint8_t kBlobSouthWest = 32;
inline constexpr uint8_t kBlobWest = 64;
inline constexpr uint8_t kBlobNorthWest = 128;

inline constexpr int kBlobFormCount = 47;
inline constexpr int kEdgeFormCount = 16;

// A mask with each corner's bit cleared unless both of its sides are set.
uint8_t ReduceBlobMask(uint8_t mask);

// The 47 reduced masks in ascending order: form N is the N-th of them.
const std::array<uint8_t, kBlobFormCount>& BlobFormMasks();

// For every mask of eight neighbours, the number (0..46) of its form.
const std::array<uint8_t, 256>& BlobFormOfMask();

}  // namespace kletko
