#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace quire::book {

// Checks a book image and its phrase table against every invariant of the
// stored layout: sizes, counts within their limits, the block and line
// tables, the section table, the lengths of the header's strings, the left
// margin and the phrase lengths. Returns an empty string when all hold,
// else a message naming the first thing that is wrong. Reads only inside
// the two spans, whatever bytes they hold.
std::string CheckImage(std::span<const uint8_t> image, std::span<const uint8_t> phrases);

}  // namespace quire::book
