#pragma once
#include <cstdint>
#include <string_view>

namespace quire::output {

// The page lengths a printout may have.
inline constexpr int kShortestPage = 13, kLongestPage = 199;
inline constexpr int16_t kStandardPageLength = 66;

struct PageLengthAnswer {
  int16_t pageLength;  // the new PageLength, also when refused
  bool accepted;
};

// Reads the answer to the page-length question: its first 8 characters as
// a signed whole number (blanks in front allowed, nothing after the
// digits). No number gives the standard length, refused; a number is kept
// in 16 bits and accepted only when it lies from 13 to 199.
PageLengthAnswer ReadPageLength(std::string_view answer);

}  // namespace quire::output
