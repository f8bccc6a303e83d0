#include "navigation/key_filter.h"

#include <cstring>

#include "book/line_layout.h"

namespace quire::navigation {

namespace {

using book::layout::kCarriageReturn;

// How common a character is in English text, for picking the key's rarest
// pair: the blank first, then the letters from the most to the least
// frequent. Any other character counts as rarer than all of them. A poor
// pick only makes the filter pass more lines, never fewer.
int Commonness(char c) {
  static constexpr std::string_view kByFrequency = " ETAOINSHRDLCUMWFGYPBVKJXQZ";
  const size_t at = kByFrequency.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(kByFrequency.size() - at);
}

// The key's rarest pair of neighbouring characters, or the key itself when
// it has one character.
std::string_view RarestPair(std::string_view key) {
  if (key.size() < 2) return key;
  size_t best = 0;
  for (size_t i = 1; i + 1 < key.size(); ++i) {
    if (Commonness(key[i]) + Commonness(key[i + 1]) < Commonness(key[best]) + Commonness(key[best + 1])) best = i;
  }
  return key.substr(best, 2);
}

// Where line n's text ends: at the CR just before the next line when that
// line is in the same block and starts right after a CR, as in every sound
// book, else at the first CR, or at the block's end. Never before the line's
// own first CR, so no byte of its text is left out.
const uint8_t* LineEnd(const book::Book& book, uint16_t n, const book::LineStart& line) {
  const int block = line.block;
  const bool nextInBlock = n < book.Header.LineCount() && (block == 5 || n < book.Header.BlockLastLine(block));
  if (nextInBlock) {
    const size_t nextOffset = book.Header.LineOffset(n + 1);
    const uint8_t* const blockStart = book.Block(block).data();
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
  const std::string_view pair = RarestPair(key);
  if (pair.empty()) return;
  for (int expand = 0; expand < 2; ++expand) {
    const book::DecodeTable::Texts& texts = book.Decoding.TextsFor(expand == 1, true);
    const std::array<uint8_t, 256>& lengths = book.Decoding.LengthsFor(expand == 1, false);
    for (int c = 0; c < 256; ++c) {
      if (c == kCarriageReturn) continue;
      const std::string_view text(texts[c].data(), lengths[c]);
      uint8_t& mark = marks_[expand].of[c];
      if (text.find(pair) != std::string_view::npos) mark |= kHolds;
      if (text.empty()) mark |= kEmpty;
      if (pair.size() == 2 && !text.empty()) {
        if (text.front() == pair[1]) mark |= kStarts;
        if (text.back() == pair[0]) mark |= kEnds;
      }
      if ((mark & (kHolds | kEnds)) != 0) marks_[expand].leads.Add(static_cast<uint8_t>(c));
    }
  }
}

const uint8_t* KeyFilter::FirstHitByteByByte(const Marks& marks, const uint8_t* p, const uint8_t* limit) {
  // kStarts after a text that ended with the pair's first character, else
  // 0: one test then finds both kinds of hit.
  uint8_t awaiting = 0;
  for (; p != limit; ++p) {
    const uint8_t mark = marks.of[*p];
    if ((mark & (kHolds | awaiting)) != 0) return p;
    awaiting = (mark & kEmpty) != 0 ? awaiting : static_cast<uint8_t>((mark & kEnds) >> 1);
  }
  return limit;
}

const uint8_t* KeyFilter::FirstHit(const Marks& marks, const uint8_t* p, const uint8_t* limit) {
  if (!marks.leads.Few()) return FirstHitByteByByte(marks, p, limit);
  for (;;) {
    p = marks.leads.First(p, limit);
    if (p == limit) return limit;
    if ((marks.of[*p] & kHolds) != 0) return p;
    // A text that ends with the pair's first character: a hit where the
    // next text starts with the second.
    const uint8_t* next = p + 1;
    while (next != limit && (marks.of[*next] & kEmpty) != 0) ++next;
    if (next != limit && (marks.of[*next] & kStarts) != 0) return next;
    p = next;
  }
}

bool KeyFilter::MayHold(const book::Book& book, uint16_t n) {
  if (n > book.Header.LineCount()) return false;
  const book::LineStart line = book::StartOfStoredLine(book, n);
  const uint8_t* const end = LineEnd(book, n, line);
  if (!line.expand) return FirstHit(marks_[0], line.bytes, end) != end;
  // A line before the pass, as a backward scan asks for them: a new pass
  // from it would cross the lines already passed again, line after line.
  if (line.limit == blockEnd_ && line.bytes < from_) return FirstHit(marks_[1], line.bytes, end) != end;
  if (line.limit != blockEnd_ || next_ < line.bytes) {
    blockEnd_ = line.limit;
    from_ = line.bytes;
    next_ = FirstHit(marks_[1], line.bytes, line.limit);
  }
  return next_ < end;
}

}  // namespace quire::navigation
