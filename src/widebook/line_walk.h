#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "codepage/utf8.h"
#include "widebook/wide_book.h"
#include "widebook/wide_layout.h"

namespace quire::widebook {

// Walks line n's codes in one forward pass and hands each unit to the
// sink: sink.Text(text) for the characters of a token or an escaped
// character, sink.Mark(byte) for an attribute code, tab or hidden mark.
// Line n outside the book has no units. The image passed the check, so
// every code is whole and names a token.
template <typename Sink>
void WalkLine(const WideBook& book, uint32_t n, Sink& sink) {
  const std::span<const uint8_t> codes = book.LineCodes(n);
  const uint8_t* p = codes.data();
  const uint8_t* const end = p + codes.size();
  while (p != end) {
    const uint8_t c = *p++;
    if (c == layout::kEscape) {
      const size_t length = codepage::Utf8Length(*p);
      sink.Text(std::string_view(reinterpret_cast<const char*>(p), length));
      p += length;
      continue;
    }
    uint32_t k = c;
    if (c >= layout::kFirstTwoByteCode)
      k = static_cast<uint32_t>(layout::kOneByteTokens) + ((uint32_t{c} - layout::kFirstTwoByteCode) << 8 | *p++);
    const std::string_view token = book.Token(k);
    if (token.size() == 1 && layout::IsMarkByte(static_cast<uint8_t>(token[0]))) {
      sink.Mark(static_cast<uint8_t>(token[0]));
    } else {
      sink.Text(token);
    }
  }
}

}  // namespace quire::widebook
