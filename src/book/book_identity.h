#pragma once
#include <cstdint>
#include <span>

#include "book/image_layout.h"
#include "book/phrase_table.h"

namespace quire::book {

// The identity of a book: a checksum over its image and phrase table, so
// that two different books never share it and a book bound again with any
// change gets a new one. Taken before the reader changes anything in the
// header it keeps in memory.
uint64_t BookIdentity(std::span<const uint8_t, layout::kImageSize> image, const PhraseTable& phrases);

}  // namespace quire::book
