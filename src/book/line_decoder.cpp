#include "book/line_decoder.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace quire::book {

namespace {

using namespace layout;

constexpr std::string_view kBlanks =
    "                                                                                ";  // 80

std::string_view Blanks(int count) { return kBlanks.substr(0, static_cast<size_t>(count)); }

// Paints what the layout places: every piece with one direct screen write,
// and the whole row every time, so no clearing is needed first.
class RowPainter {
 public:
  RowPainter(screen::TextScreen& screen, const LineLook& look, uint8_t row)
      : screen_(screen), look_(look), row_(row) {}

  void Start(int column) {
    if (column == 0) {
      screen_.PutString(1, row_, look_.NormalAttr, kBlanks);
    } else {
      screen_.PutString(1, row_, look_.NormalAttr, Blanks(column - 1));
    }
  }
  void Unit(std::string_view plain, int column, uint8_t attr) {
    if (column > 0) screen_.PutString(static_cast<uint8_t>(column), row_, attr, plain);
  }
  void End(int column, uint8_t attr) {
    if (column <= 80) screen_.PutString(static_cast<uint8_t>(column), row_, attr, Blanks(81 - column));
  }

 private:
  screen::TextScreen& screen_;
  const LineLook& look_;
  uint8_t row_;
};

// Decodes line n up to its CR (or its block's end) into out, which has room
// for the longest text and a whole tab or phrase past it, so the loop writes
// without a check for each byte; returns the length, cut to 255. One pass
// over the stored bytes, the CR found on the way.
size_t DecodeInto(Book& book, uint16_t n, bool keepCodes, bool upperCase, char* out) {
  const LineStart line = StartOfStoredLine(book, n);
  const DecodeTable::Texts& texts = book.Decoding.TextsFor(line.expand, upperCase);
  const std::array<uint8_t, 256>& lengths = book.Decoding.LengthsFor(line.expand, keepCodes);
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

void DecodeLine(Book& book, uint16_t n, std::string& target, bool KeepCodes) {
  target.clear();
  if (n > book.Header.LineCount()) return;
  char plain[kSearchLineBufferSize];
  target.assign(plain, DecodeInto(book, n, KeepCodes, false, plain));
}

std::string_view DecodeLineForSearch(Book& book, uint16_t n, SearchLineBuffer& buffer) {
  if (n > book.Header.LineCount()) return {};
  return {buffer.data(), DecodeInto(book, n, false, true, buffer.data())};
}

void DrawTextLine(Book& book, screen::TextScreen& screen, const LineLook& look, uint16_t n, uint8_t row) {
  RowPainter painter(screen, look, row);
  LayOutLine(book, look, n, painter);
}

}  // namespace quire::book
