#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace quire::widebook {

// Checks a second-format image against every invariant of its layout, in
// one walk over all of it: the marker, every part where the header says
// and the parts tiling the image, every string inside the pool and valid
// UTF-8, every token 1 to 8 text characters or one mark byte, the line
// index in order and ending at the text's end, every code of every line
// whole and naming a token, and the chapter tree's levels and lines in
// order. Returns an empty string when all hold, else a sentence naming the
// first thing that is wrong. Reads only inside the image, whatever bytes it
// holds.
std::string CheckWideImage(std::span<const uint8_t> image);

}  // namespace quire::widebook
