#pragma once
#include <cstdint>
#include <span>

#include "book/image_layout.h"

// The book built into the program, coded from its source at build time.
namespace quire::builtin {

std::span<const uint8_t, book::layout::kImageSize> Image();
std::span<const uint8_t, book::layout::kPhraseTableSize> Phrases();

}  // namespace quire::builtin
