#pragma once
#include <cstdint>
#include <span>

#include "book/image_layout.h"

namespace quire::bind {

// Whether the text of a sound image (its lines with the phrases expanded,
// the title, the menu headings, the chapter names and the information
// lines) holds a byte above 127, whose character depends on the code page.
bool ImageTextBeyondAscii(std::span<const uint8_t, book::layout::kImageSize> image,
                          std::span<const uint8_t, book::layout::kPhraseTableSize> phrases);

}  // namespace quire::bind
