#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace quire::testing {

// A stand-in for a reader's file: bytes of a program around one book region
// that holds the book given.
struct RegionProgram {
  static constexpr size_t kRegionAt = 100, kBytesAfter = 40;
  std::vector<uint8_t> bytes;
};
RegionProgram MakeRegionProgram(std::span<const uint8_t> image, std::span<const uint8_t> phrases);

// A small sound book: its image and phrase table.
struct SmallBook {
  std::vector<uint8_t> image, phrases;
};
SmallBook MakeSmallBook(const char* firstLine);

}  // namespace quire::testing
