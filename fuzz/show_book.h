#pragma once
#include <cstdint>
#include <span>

namespace quire::fuzz {

// Shows every part of a book that passed its checks the way the reader
// does, and aborts on the first thing that goes where it must not: every
// line decoded (never beyond 255 characters) and drawn, every other one
// through the sideways scroll (only into its own row, only in the two text
// attributes), then the whole reader on a
// headless machine going through the chapter menu, the information window,
// the page and the colour schemes to Q, writing nothing below its screen's
// last row and ending with exit code 0. The image is copied to the heap
// first, so that the address sanitizer sees any read past its end. The
// variant picks the sideways scroll and the display.
void ShowWholeBook(std::span<const uint8_t> image, std::span<const uint8_t> phrases, uint8_t variant);

}  // namespace quire::fuzz
