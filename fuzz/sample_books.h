#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/phrase_table.h"

namespace quire::fuzz {

// A sound book image and its phrase table, as quire-bind would bind them.
struct SampleBook {
  std::string name;
  std::vector<uint8_t> image;  // kImageSize bytes
  book::PhraseTable phrases;
};

// Books of the shapes the reader meets, built once: one short line; four
// chapters and two more sections with every kind of stored byte (phrases,
// attribute codes, tabs, hidden marks, the no-expand mark, lines as wide as
// they go) and a margin; lines over all five text blocks; every header
// table filled to its limit (56 chapters, 140 sections, 3 headings, 10
// information lines, every string at its longest).
const std::vector<SampleBook>& SampleBooks();

// The image of a sample as the span a book is made from.
inline std::span<const uint8_t, book::layout::kImageSize> ImageOf(const std::vector<uint8_t>& image) {
  return std::span<const uint8_t, book::layout::kImageSize>(image.data(), book::layout::kImageSize);
}

}  // namespace quire::fuzz
