#include "builtin/builtin_book.h"

// The assembler copies the two files the build made into a read-only
// section and stops the build if either has the wrong size.
// WebAssembly objects have no section stack, their own section flags, and
// an assembler that cannot measure what it has assembled: the native build
// checks the sizes for both.
#ifdef __wasm__
#define QUIRE_BOOK_SECTION ".section .rodata.quire_builtin_book,\"\",@\n"
#define QUIRE_BOOK_SECTION_END ""
#define QUIRE_CHECK_SIZE(name, size, what) ""
#else
#define QUIRE_BOOK_SECTION ".pushsection .rodata.quire_builtin_book, \"a\", @progbits\n"
#define QUIRE_BOOK_SECTION_END ".popsection\n"
#define QUIRE_CHECK_SIZE(name, size, what) \
  ".if . - " name " - " size "\n.error \"the built-in " what " is not " size " bytes\"\n.endif\n"
#endif
asm(QUIRE_BOOK_SECTION R"(
  .balign 64
  .globl quire_builtin_image
  .type quire_builtin_image, @object
quire_builtin_image:
  .incbin ")" QUIRE_BOOK_IMAGE_FILE R"("
  .size quire_builtin_image, . - quire_builtin_image
)" QUIRE_CHECK_SIZE("quire_builtin_image", "359506", "book image") R"(
  .balign 64
  .globl quire_builtin_phrases
  .type quire_builtin_phrases, @object
quire_builtin_phrases:
  .incbin ")" QUIRE_BOOK_PHRASES_FILE R"("
  .size quire_builtin_phrases, . - quire_builtin_phrases
)" QUIRE_CHECK_SIZE("quire_builtin_phrases", "768", "phrase table") QUIRE_BOOK_SECTION_END);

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
