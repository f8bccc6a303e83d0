#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "book/image_layout.h"

namespace quire::bind {

// How full a sound book image is: lines, chapters, sections, header lines
// and the bytes of each text block, each against its limit.
std::string Summary(std::span<const uint8_t, book::layout::kImageSize> image);

// The line on how much the phrases shrank the text.
std::string CompressionLine(size_t plainBytes, size_t codedBytes);

}  // namespace quire::bind
