#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "book/image_layout.h"
#include "compiler/book_compiler.h"

namespace quire::bind {

// How full a sound book image is: lines, chapters, sections, header lines
// and the bytes of each text block, each against its limit.
std::string Summary(std::span<const uint8_t, book::layout::kImageSize> image);

// How much of each counted limit a refused book asks for, the lines past
// the line limit included, and by how much it passes each.
std::string RefusedSummary(const compiler::CompiledBook& compiled);

// What to change to bind a refused book: each limit it passes, by how
// much, and its other mistakes; "" when there is nothing to say.
std::string WhatToChange(const compiler::CompiledBook& compiled);

// The line on how much the phrases shrank the text.
std::string CompressionLine(size_t plainBytes, size_t codedBytes);

}  // namespace quire::bind
