#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quire::region {

// The checksum, built up part by part: FNV-1a's step over 64-bit
// little-endian words in four interleaved lanes, the bytes after the last
// whole group of 32 one at a time, and the lanes folded together at the end.
// A change of any one word changes the result, as with FNV-1a over bytes,
// in an eighth of the steps, and the lanes run side by side; the reader sums
// its book at every start. Value() may be read between parts.
class ChecksumBuilder {
 public:
  void Add(std::span<const uint8_t> bytes);
  uint64_t Value() const;

 private:
  static constexpr size_t kLanes = 4, kGroup = 8 * kLanes;
  void Mix(const uint8_t* group, size_t groups);

  std::array<uint64_t, kLanes> lanes_ = {0xcbf29ce484222325ULL, 0xcbf29ce484222324ULL, 0xcbf29ce484222327ULL,
                                         0xcbf29ce484222326ULL};
  std::array<uint8_t, kGroup> pending_{};
  size_t pendingSize_ = 0;
};

}  // namespace quire::region
