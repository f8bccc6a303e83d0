#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "book/book.h"
#include "navigation/byte_set_scan.h"

namespace quire::navigation {

// Tells from a line's stored bytes alone whether the line can hold the
// search key, so that the scan decodes only such lines. A line holds the key
// only if its plain text, upper-cased, holds the key's rarest pair of
// neighbouring characters (a one-character key: that character), either
// inside the text of one stored byte or across the texts of two bytes in a
// row (attribute codes, which have no text, between them). Most lines of a
// book lack a given rare pair, and the test looks only for the stored bytes
// whose text holds the pair or ends with its first character (many bytes at
// a time where they are few), for a fraction of what decoding the line
// costs. It never passes over a line that holds the key.
class KeyFilter {
 public:
  // No key: no line holds it.
  KeyFilter() = default;
  // key upper-cased, as FindText gets it.
  KeyFilter(const book::Book& book, std::string_view key);

  // Right for lines asked for in any order; fastest in the scan's order,
  // and one line at a time for lines asked for backwards.
  bool MayHold(const book::Book& book, uint16_t n);

 private:
  // What a stored byte's text means to the test, as bits.
  enum : uint8_t {
    kHolds = 1,   // holds the pair (or the one character)
    kStarts = 2,  // starts with the pair's second character
    kEnds = 4,    // ends with the pair's first character (kStarts shifted up by one)
    kEmpty = 8,   // has no text (an attribute code)
  };
  struct Marks {
    std::array<uint8_t, 256> of{};
    ByteSetScan leads;  // the bytes a hit begins at: kHolds or kEnds
  };

  // The first byte from p on that completes the pair, or limit. A CR ends
  // a pair begun before it, as does any byte with text but the second
  // character.
  // Skips to the bytes a hit begins at where they are few (a rare pair);
  // where they are many, reads every byte, which then costs less.
  static const uint8_t* FirstHit(const Marks& marks, const uint8_t* p, const uint8_t* limit);
  static const uint8_t* FirstHitByteByByte(const Marks& marks, const uint8_t* p, const uint8_t* limit);

  std::array<Marks, 2> marks_{};  // with phrase codes expanded (1) or not (0)
  // The first byte at or after from_ in the block that ends at blockEnd_
  // that completes the pair (as in a line with phrases expanded), or
  // blockEnd_. While the scan asks for one line after another, one pass over
  // the block finds it for all of them.
  const uint8_t* from_ = nullptr;
  const uint8_t* next_ = nullptr;
  const uint8_t* blockEnd_ = nullptr;
};

}  // namespace quire::navigation
