#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace quire::widebook {

// The little-endian numbers of an image. The caller knows the bytes are
// there: the image check has seen them, or checks before it reads.
inline uint16_t Stored16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
inline uint32_t Stored32(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace quire::widebook
