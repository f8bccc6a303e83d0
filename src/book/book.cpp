/*
 * Splits an image into its header and five block views, and finds the block or section of a line
 * by comparing its number with the header's ascending tables. The chosen block is kept as state,
 * so SelectTextBlock must run before CurrentBlockBytes is used for a line.
 */
#include "book/book.h"

namespace quire::book {

namespace {

std::span<const uint8_t, layout::kBlockSize> BlockOf(std::span<const uint8_t, layout::kImageSize> image,
                                                      size_t k) {
  return image.subspan(layout::BlockStart(k)).first<layout::kBlockSize>();
}

}  // namespace

Book::Book(std::span<const uint8_t, layout::kImageSize> image, const PhraseTable& phrases,
           const codepage::CodePage& codePage)
    : Header(image.subspan<layout::kHeaderStart, layout::kHeaderSize>()),
      Phrases(phrases),
      CodePage(codePage),
      Decoding(phrases, codePage),
      blocks_{BlockOf(image, 1), BlockOf(image, 2), BlockOf(image, 3), BlockOf(image, 4),
              BlockOf(image, 5)} {}

uint16_t Book::SelectTextBlock(uint16_t n) {
  if (n <= Header.BlockLastLine(1)) {
    currentBlock_ = 1;
  } else if (n <= Header.BlockLastLine(2)) {
    currentBlock_ = 2;
  } else if (n <= Header.BlockLastLine(3)) {
    currentBlock_ = 3;
  } else if (n <= Header.BlockLastLine(4)) {
    currentBlock_ = 4;
  } else {
    currentBlock_ = 5;
  }
  return n;
}

uint16_t Book::SectionStartOf(uint16_t topLine) const {
  int c = Header.SectionCount();
  if (c == 0) return 1;
  if (topLine < Header.SectionStart(1)) return Header.SectionStart(1);
  for (int i = 1; i <= c - 1; ++i) {
    if (Header.SectionStart(i) <= topLine && topLine < Header.SectionStart(i + 1)) {
      return Header.SectionStart(i);
    }
  }
  return Header.SectionStart(c);
}

uint16_t Book::SectionEndOf(uint16_t topLine) const {
  int c = Header.SectionCount();
  if (c == 0) return Header.LineCount();
  if (topLine < Header.SectionStart(1)) {
    return c > 1 ? static_cast<uint16_t>(Header.SectionStart(2) - 1) : Header.LineCount();
  }
  for (int i = 1; i <= c - 1; ++i) {
    if (topLine < Header.SectionStart(i + 1)) return static_cast<uint16_t>(Header.SectionStart(i + 1) - 1);
  }
  return Header.LineCount();
}

}  // namespace quire::book
