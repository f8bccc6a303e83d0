#include "book/line_decoder.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace quire::book {

namespace {

using namespace layout;

// Decodes line n up to its CR (or its block's end) into out, which has room
// for the longest text and a whole tab or phrase past it, so the loop writes
// without a check for each byte; returns the length, cut to 255. One pass
// over the stored bytes, the CR found on the way.
enum class Form : uint8_t { kSearch, kPlain, kWithCodes, kOutput };

size_t DecodeInto(const Book& book, uint16_t n, Form form, char* out) {
  const LineStart line = StartOfStoredLine(book, n);
  const DecodeTable::Texts& texts = book.Decoding.TextsFor(line.expand, form == Form::kSearch);
  const std::array<uint8_t, 256>& lengths = form == Form::kOutput
                                                ? book.Decoding.OutputLengthsFor(line.expand)
                                                : book.Decoding.LengthsFor(line.expand, form == Form::kWithCodes);
  char* o = out;
  char* const full = out + kPlainLineMax;
  for (const uint8_t* p = line.bytes; p != line.limit && o < full; ++p) {
    const uint8_t c = *p;
    if (c == kCarriageReturn) break;
    std::memcpy(o, texts[c].data(), DecodeTable::kTextSize);
    o += lengths[c];
  }
  return std::min(static_cast<size_t>(o - out), kPlainLineMax);
}

}  // namespace

void DecodeLine(const Book& book, uint16_t n, std::string& target, bool KeepCodes) {
  target.clear();
  if (n > book.Header.LineCount()) return;
  char plain[kSearchLineBufferSize];
  target.assign(plain, DecodeInto(book, n, KeepCodes ? Form::kWithCodes : Form::kPlain, plain));
}

void DecodeLineForOutput(const Book& book, uint16_t n, std::string& target) {
  target.clear();
  if (n > book.Header.LineCount()) return;
  char plain[kSearchLineBufferSize];
  target.assign(plain, DecodeInto(book, n, Form::kOutput, plain));
}

std::string_view DecodeLineForSearch(const Book& book, uint16_t n, SearchLineBuffer& buffer) {
  if (n > book.Header.LineCount()) return {};
  return {buffer.data(), DecodeInto(book, n, Form::kSearch, buffer.data())};
}

}  // namespace quire::book
