#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "book/book.h"

namespace quire::navigation {

// Tells from a line's stored bytes alone whether the line can hold the
// search key, so that the scan decodes only such lines: a line holds the key
// only if its plain text, upper-cased, holds the key's rarest character, and
// only the bytes whose text holds that character can give it. Most lines of
// a book lack a rare letter, and the test costs a fraction of decoding. It
// never passes over a line that holds the key.
class KeyFilter {
 public:
  // No key: no line holds it.
  KeyFilter() = default;
  // key upper-cased, as FindText gets it.
  KeyFilter(const book::Book& book, std::string_view key);

  // Right for lines asked for in any order; fastest in the scan's order.
  bool MayHold(book::Book& book, uint16_t n);

 private:
  // Whether each stored byte's text holds the character, with phrase codes
  // expanded (1) or not (0).
  std::array<std::array<bool, 256>, 2> gives_{};
  // The first byte at or after from_ in the block that ends at blockEnd_
  // whose text holds the character (as in a line with phrases expanded), or
  // blockEnd_. While the scan asks for one line after another, one pass over
  // the block finds it for all of them.
  const uint8_t* from_ = nullptr;
  const uint8_t* next_ = nullptr;
  const uint8_t* blockEnd_ = nullptr;
};

}  // namespace quire::navigation
