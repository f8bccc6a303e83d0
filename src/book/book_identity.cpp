/*
 * Takes the identity from the same checksum that an appended book's trailer uses.
 */
#include "book/book_identity.h"

#include "book/appended_book.h"

namespace quire::book {

uint64_t BookIdentity(std::span<const uint8_t, layout::kImageSize> image, const PhraseTable& phrases) {
  return appended::Checksum(image, phrases.Bytes());
}

}  // namespace quire::book
