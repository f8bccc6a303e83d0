#pragma once
#include <cstdint>
#include <span>

#include "book/book_header.h"
#include "book/decode_table.h"
#include "book/image_layout.h"
#include "book/phrase_table.h"
#include "codepage/code_page.h"

namespace quire::book {

// One book for one run: the header record, the five text blocks (used in
// place inside the image) and the phrase table, all read-only once made, so
// any number of readers share one book. The image must outlive the book.
class Book {
 public:
  Book(std::span<const uint8_t, layout::kImageSize> image, const PhraseTable& phrases,
       const codepage::CodePage& codePage = codepage::DefaultCodePage());

  const BookHeader Header;
  PhraseTable Phrases;
  // The character set of every text byte.
  const codepage::CodePage& CodePage;
  // The plain text of every stored byte, made from Phrases.
  const DecodeTable Decoding;

  // The text block (1..5) that holds line n: the first whose last line is
  // n or later, the fifth for any line past the fourth's.
  int BlockOf(uint16_t n) const;
  // The bytes of text block k (1..5).
  std::span<const uint8_t, layout::kBlockSize> Block(int k) const { return blocks_[k - 1]; }

  // The chapter (1-based) that line n is in: the last whose section starts
  // at n or before, the first for a line above every start; 0 in a book
  // without chapters.
  int ChapterOf(uint16_t n) const;

  // First and last line of the section that holds line topLine.
  uint16_t SectionStartOf(uint16_t topLine) const;
  uint16_t SectionEndOf(uint16_t topLine) const;

 private:
  std::span<const uint8_t, layout::kBlockSize> blocks_[layout::kBlockCount];
};

}  // namespace quire::book
