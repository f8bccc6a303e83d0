#include "navigation/key_filter.h"

#include <algorithm>
#include <cstring>

#include "book/line_layout.h"

namespace quire::navigation {

namespace {

using book::layout::kCarriageReturn;

// How common a character is in English text, for picking the key's rarest:
// the blank first, then the letters from the most to the least frequent.
// Any other character counts as rarer than all of them. A poor pick only
// makes the filter pass more lines, never fewer.
int Commonness(char c) {
  static constexpr std::string_view kByFrequency = " ETAOINSHRDLCUMWFGYPBVKJXQZ";
  const size_t at = kByFrequency.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(kByFrequency.size() - at);
}

// Where line n's text ends: at the CR just before the next line when that
// line is in the same block and starts right after a CR, as in every sound
// book, else at the first CR, or at the block's end. Never before the line's
// own first CR, so no byte of its text is left out.
const uint8_t* LineEnd(book::Book& book, uint16_t n, const book::LineStart& line) {
  const int block = book.CurrentBlock();
  const bool nextInBlock = n < book.Header.LineCount() && (block == 5 || n < book.Header.BlockLastLine(block));
  if (nextInBlock) {
    const size_t nextOffset = book.Header.LineOffset(n + 1);
    const uint8_t* const blockStart = book.CurrentBlockBytes().data();
    if (nextOffset >= 1 && nextOffset <= static_cast<size_t>(line.limit - blockStart)) {
      const uint8_t* const cr = blockStart + nextOffset - 1;
      if (cr >= line.bytes && *cr == kCarriageReturn) return cr;
    }
  }
  const void* cr = std::memchr(line.bytes, kCarriageReturn, static_cast<size_t>(line.limit - line.bytes));
  return cr != nullptr ? static_cast<const uint8_t*>(cr) : line.limit;
}

}  // namespace

KeyFilter::KeyFilter(const book::Book& book, std::string_view key) {
  if (key.empty()) return;
  const char rarest = *std::min_element(key.begin(), key.end(), [](char a, char b) {
    return Commonness(a) < Commonness(b);
  });
  for (int expand = 0; expand < 2; ++expand) {
    const book::DecodeTable::Texts& texts = book.Decoding.TextsFor(expand == 1, true);
    const std::array<uint8_t, 256>& lengths = book.Decoding.LengthsFor(expand == 1, false);
    for (int c = 0; c < 256; ++c) {
      gives_[expand][c] = std::string_view(texts[c].data(), lengths[c]).find(rarest) != std::string_view::npos;
    }
  }
}

bool KeyFilter::MayHold(book::Book& book, uint16_t n) {
  if (n > book.Header.LineCount()) return false;
  const book::LineStart line = book::StartOfStoredLine(book, n);
  const uint8_t* const end = LineEnd(book, n, line);
  if (!line.expand) return std::any_of(line.bytes, end, [this](uint8_t c) { return gives_[0][c]; });
  if (line.limit != blockEnd_ || line.bytes < from_ || next_ < line.bytes) {
    const std::array<bool, 256>& gives = gives_[1];
    const uint8_t* p = line.bytes;
    while (p != line.limit && !gives[*p]) ++p;
    blockEnd_ = line.limit;
    from_ = line.bytes;
    next_ = p;
  }
  return next_ < end;
}

}  // namespace quire::navigation
