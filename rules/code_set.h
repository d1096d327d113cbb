/*
 * Holds a set of the codes 0 to 255 in four 64-bit words. Code c lives in word c >> 6 at bit c &
 * 63, so code 70 sits at bit 6 of word 1. Every operation works word by word, and All and
 * Complement set the full 256 bits.
 */
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace kletko {

// A set of codes 0..255 as 256 bits: membership is one shift and mask.
class CodeSet {
 public:
  static CodeSet All() {
    CodeSet set;
    set.bits_.fill(~uint64_t{0});
    return set;
  }

  bool Has(uint8_t code) const { return ((bits_[code >> 6] >> (code & 63)) & 1) != 0; }
  // The code must lie in 0 to 255, or the word index passes the array's end.
  void Add(int code) { bits_[code >> 6] |= uint64_t{1} << (code & 63); }
  void AddRange(int first, int last) {
    // Adds nothing when first > last.
    for (int code = first; code <= last; ++code)
      Add(code);
  }
  void Unite(const CodeSet& other) {
    for (int i = 0; i < 4; ++i)
      bits_[i] |= other.bits_[i];
  }
  void Intersect(const CodeSet& other) {
    for (int i = 0; i < 4; ++i)
      bits_[i] &= other.bits_[i];
  }
  CodeSet Complement() const {
    CodeSet set;
    for (int i = 0; i < 4; ++i)
      set.bits_[i] = ~bits_[i];
    return set;
  }
  bool IsEmpty() const { return (bits_[0] | bits_[1] | bits_[2] | bits_[3]) == 0; }
  // The AND of the words is all ones only when every one of the 256 bits is set.
  bool IsAll() const { return (bits_[0] & bits_[1] & bits_[2] & bits_[3]) == ~uint64_t{0}; }
  // Whether every code of this set is in `other`.
  bool IsSubsetOf(const CodeSet& other) const {
    for (int i = 0; i < 4; ++i) {
      if ((bits_[i] & ~other.bits_[i]) != 0)
        return false;
    }
    return true;
  }
  int Count() const {
    return std::popcount(bits_[0]) + std::popcount(bits_[1]) + std::popcount(bits_[2]) +
           std::popcount(bits_[3]);
  }

  // The default comparison works because the bit array is the only member.
  bool operator==(const CodeSet&) const = default;

 private:
  std::array<uint64_t, 4> bits_{};
};

}  // namespace kletko
