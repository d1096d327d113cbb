#pragma once

#include <cstdint>

namespace kletko {

// The number a rule draws its chance and its weighted output from at one cell: a hash of the
// file's seed, the rule's identity, the layer and the cell's place. Integer arithmetic only, so
// every machine, the editor and the tool draw the same.
inline uint64_t MixBits(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9u;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebu;
  x ^= x >> 31;
  return x;
}

inline uint64_t RuleCellHash(uint64_t seed, uint64_t rule_identity, int layer, int column,
                             int row) {
  const uint64_t place = (static_cast<uint64_t>(layer) << 40) |
                         (static_cast<uint64_t>(column) << 20) | static_cast<uint64_t>(row);
  return MixBits(MixBits(seed ^ MixBits(rule_identity)) ^ place);
}

}  // namespace kletko
