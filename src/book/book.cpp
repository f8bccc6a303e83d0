/*
 * Finds the block, chapter or section of a line by scanning the header's tables from the front and
 * stopping at the first fit, which relies on their line numbers rising. No text is copied: the
 * blocks are views into the image.
 */
#include "book/book.h"

namespace quire::book {

namespace {

std::span<const uint8_t, layout::kBlockSize> BlockIn(std::span<const uint8_t, layout::kImageSize> image,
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
      blocks_{BlockIn(image, 1), BlockIn(image, 2), BlockIn(image, 3), BlockIn(image, 4),
              BlockIn(image, 5)} {}

int Book::BlockOf(uint16_t n) const {
  constexpr int kLastBlock = static_cast<int>(layout::kBlockCount);
  for (int k = 1; k < kLastBlock; ++k) {
    if (n <= Header.BlockLastLine(k)) return k;
  }
  return kLastBlock;
}

int Book::ChapterOf(uint16_t n) const {
  const int count = Header.ChapterCount();
  for (int i = 1; i < count; ++i) {
    if (Header.SectionStart(i + 1) > n) return i;
  }
  return count;
}

uint16_t Book::SectionStartOf(uint16_t topLine) const {
  int c = Header.SectionCount();
  if (c == 0) return 1;
  // A line above the first section counts as part of it, so the start returned lies after the
  // line.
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
    // Matches SectionStartOf: such a line gets the end of section 1.
    return c > 1 ? static_cast<uint16_t>(Header.SectionStart(2) - 1) : Header.LineCount();
  }
  for (int i = 1; i <= c - 1; ++i) {
    // Earlier turns have ruled out the sections before i, so the upper bound is enough.
    if (topLine < Header.SectionStart(i + 1)) return static_cast<uint16_t>(Header.SectionStart(i + 1) - 1);
  }
  return Header.LineCount();
}

}  // namespace quire::book
