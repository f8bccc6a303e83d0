#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace quire::book {

// Checks a book image and its phrase table against every invariant of the
// stored layout: sizes, counts within their limits, the block and line
// tables, the section table, the lengths of the header's strings, the left
// margin and the phrase lengths. Returns an empty string when all hold,
// else a message naming the first thing that is wrong. Reads only inside
// the two spans, whatever bytes they hold. blockChecked, when given, is
// called with each text block once the check has read the last of its bytes.
std::string CheckImage(std::span<const uint8_t> image, std::span<const uint8_t> phrases,
                       const std::function<void(std::span<const uint8_t>)>& blockChecked = {});

}  // namespace quire::book
