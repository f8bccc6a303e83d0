#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace quire::navigation {

// A set of byte values and the search for the first byte of a run that is
// in it. A small set, as the search's rare bytes are, is looked for sixteen
// bytes at a time where the machine has SSE2 (every x86-64); a larger set,
// and every set elsewhere (the web build among them), a byte at a time
// through a table, with nothing carried from one byte to the next.
class ByteSetScan {
 public:
  // The most values compared at once; more than this make one compare per
  // value cost more than the table.
  static constexpr size_t kMostCompared = 6;

  void Add(uint8_t byte);
  // Whether the set is small enough to be looked for many bytes at a time.
  bool Few() const { return count_ <= kMostCompared; }

  // The first byte from p on that is in the set, or limit.
  const uint8_t* First(const uint8_t* p, const uint8_t* limit) const;

 private:
  std::array<bool, 256> in_{};
  std::array<uint8_t, kMostCompared> values_{};
  size_t count_ = 0;  // the values in the set; values_ holds them while there are few
};

}  // namespace quire::navigation
