/*
 * Reduces a mask of a cell's eight neighbours to one of the blob forms: a corner bit survives only
 * when both of its adjoining sides are set. For example, North|NorthEast (3) reduces to North (1).
 * Both tables are built once, on first use, as function-local statics, and BlobFormOfMask builds
 * on BlobFormMasks.
 */
#include "blob_forms.h"

namespace kletko {

uint8_t ReduceBlobMask(uint8_t mask) {
  const auto has = [mask](uint8_t bit) { return (mask & bit) != 0; };
  uint8_t reduced = mask;
  if (!has(kBlobNorth) || !has(kBlobEast))
    reduced &= static_cast<uint8_t>(~kBlobNorthEast);
  if (!has(kBlobSouth) || !has(kBlobEast))
    reduced &= static_cast<uint8_t>(~kBlobSouthEast);
  if (!has(kBlobSouth) || !has(kBlobWest))
    reduced &= static_cast<uint8_t>(~kBlobSouthWest);
  if (!has(kBlobNorth) || !has(kBlobWest))
    reduced &= static_cast<uint8_t>(~kBlobNorthWest);
  return reduced;
}

const std::array<uint8_t, kBlobFormCount>& BlobFormMasks() {
  static const std::array<uint8_t, kBlobFormCount> masks = [] {
    std::array<uint8_t, kBlobFormCount> result{};
    int count = 0;
    for (int mask = 0; mask < 256; ++mask) {
      // Masks rise from 0, so the reduced masks come out ascending, and form N is the N-th of
      // them.
      if (ReduceBlobMask(static_cast<uint8_t>(mask)) == mask)
        result[count++] = static_cast<uint8_t>(mask);
    }
    return result;
  }();
  return masks;
}

const std::array<uint8_t, 256>& BlobFormOfMask() {
  static const std::array<uint8_t, 256> forms = [] {
    std::array<uint8_t, 256> number_of_reduced{};
    const auto& masks = BlobFormMasks();
    for (int n = 0; n < kBlobFormCount; ++n)
      number_of_reduced[masks[n]] = static_cast<uint8_t>(n);
    std::array<uint8_t, 256> result{};
    // For example, mask 3 reduces to 1, the second reduced mask, so mask 3 gets form 1.
    for (int mask = 0; mask < 256; ++mask)
      result[mask] = number_of_reduced[ReduceBlobMask(static_cast<uint8_t>(mask))];
    return result;
  }();
  return forms;
}

}  // namespace kletko
