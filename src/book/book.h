#pragma once
#include <cstdint>
#include <span>

#include "book/book_header.h"
#include "book/decode_table.h"
#include "book/image_layout.h"
#include "book/phrase_table.h"

namespace quire::book {

// One book for one run: the header record (read-only), the five
// text blocks (used in place inside the image) and the phrase table. The
// image must outlive the book.
class Book {
 public:
  Book(std::span<const uint8_t, layout::kImageSize> image, const PhraseTable& phrases);

  const BookHeader Header;
  PhraseTable Phrases;
  // The plain text of every stored byte, made from Phrases.
  const DecodeTable Decoding;

  // Makes CurrentBlock the text block that holds line n and returns n.
  uint16_t SelectTextBlock(uint16_t n);
  int CurrentBlock() const { return currentBlock_; }
  // The bytes of CurrentBlock.
  std::span<const uint8_t, layout::kBlockSize> CurrentBlockBytes() const {
    return blocks_[currentBlock_ - 1];
  }

  // First and last line of the section that holds line topLine.
  uint16_t SectionStartOf(uint16_t topLine) const;
  uint16_t SectionEndOf(uint16_t topLine) const;

 private:
  std::span<const uint8_t, layout::kBlockSize> blocks_[layout::kBlockCount];
  int currentBlock_ = 1;
};

}  // namespace quire::book
