#pragma once
#include <array>
#include <cstdint>

#include "region/book_region.h"

// The program's own book region: the built-in guide as the build coded it,
// or the book that quire-bind wrote in its place in the program's file.
namespace quire::builtin {

region::Region OwnRegion();

// The region as the build writes it, and after it a byte that is never
// zero: linkers drop the zeros at the end of a program's data (the
// WebAssembly linker does), and a region that ended in zeros would lose
// its end from the file, where a bound book needs it.
struct BuiltRegion {
  std::array<uint8_t, region::kRegionSize> bytes;
  uint8_t end;
};
inline constexpr uint8_t kBuiltRegionEnd = 0xFF;

}  // namespace quire::builtin
