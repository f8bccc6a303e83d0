#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace quire::fuzz {

// Reads a fuzz input front to back. Past the end every read gives zero, so
// a target can take what it needs from inputs of any length.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : bytes_(data, size) {}

  bool Empty() const { return at_ >= bytes_.size(); }
  size_t Left() const { return Empty() ? 0 : bytes_.size() - at_; }

  uint8_t Byte() { return Empty() ? 0 : bytes_[at_++]; }
  uint16_t Word() {
    const uint16_t low = Byte();
    return static_cast<uint16_t>(low | (Byte() << 8));
  }
  uint32_t Bytes3() {
    const uint32_t low = Word();
    return low | (static_cast<uint32_t>(Byte()) << 16);
  }
  // Up to count bytes, fewer at the end of the input.
  std::span<const uint8_t> Take(size_t count) {
    if (count > Left()) count = Left();
    std::span<const uint8_t> part = bytes_.subspan(at_, count);
    at_ += count;
    return part;
  }
  std::span<const uint8_t> Rest() { return Take(Left()); }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

}  // namespace quire::fuzz
