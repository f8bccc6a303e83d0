#include "builtin/builtin_book.h"

// The assembler copies the two files the build made into a read-only
// section and stops the build if either has the wrong size.
asm(R"(
  .pushsection .rodata.quire_builtin_book, "a", @progbits
  .balign 64
  .globl quire_builtin_image
  .type quire_builtin_image, @object
quire_builtin_image:
  .incbin ")" QUIRE_BOOK_IMAGE_FILE R"("
  .size quire_builtin_image, . - quire_builtin_image
  .if . - quire_builtin_image - 359506
  .error "the built-in book image is not 359506 bytes"
  .endif
  .balign 64
  .globl quire_builtin_phrases
  .type quire_builtin_phrases, @object
quire_builtin_phrases:
  .incbin ")" QUIRE_BOOK_PHRASES_FILE R"("
  .size quire_builtin_phrases, . - quire_builtin_phrases
  .if . - quire_builtin_phrases - 768
  .error "the built-in phrase table is not 768 bytes"
  .endif
  .popsection
)");

extern "C" const uint8_t quire_builtin_image[];
extern "C" const uint8_t quire_builtin_phrases[];

namespace quire::builtin {

static_assert(book::layout::kImageSize == 359506 && book::layout::kPhraseTableSize == 768,
              "the sizes the assembler checks");

std::span<const uint8_t, book::layout::kImageSize> Image() {
  return std::span<const uint8_t, book::layout::kImageSize>(quire_builtin_image, book::layout::kImageSize);
}

std::span<const uint8_t, book::layout::kPhraseTableSize> Phrases() {
  return std::span<const uint8_t, book::layout::kPhraseTableSize>(quire_builtin_phrases,
                                                                   book::layout::kPhraseTableSize);
}

}  // namespace quire::builtin
