/*
 * Searches the text of an image for a byte above 127 and stops at the first one. The header's
 * texts come first; the lines follow, each decoded through the phrase table before it is searched.
 */
#include "bind/image_text.h"

#include <algorithm>
#include <string>

#include "book/book.h"
#include "book/line_decoder.h"

namespace quire::bind {

namespace {

// Where char is signed, the byte 0xE9 would compare as -23; the cast makes it 233.
bool BeyondAscii(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) > 127; });
}

}  // namespace

bool ImageTextBeyondAscii(std::span<const uint8_t, book::layout::kImageSize> image,
                          std::span<const uint8_t, book::layout::kPhraseTableSize> phrases) {
  book::Book book(image, book::PhraseTable(phrases));
  const book::BookHeader& h = book.Header;
  if (BeyondAscii(h.Title())) return true;
  for (int k = 1; k <= h.MenuHeadingCount(); ++k)
    if (BeyondAscii(h.MenuHeading(k))) return true;
  for (int k = 1; k <= h.ChapterCount(); ++k)
    if (BeyondAscii(h.ChapterName(k))) return true;
  for (int k = 1; k <= h.InfoLineCount(); ++k)
    if (BeyondAscii(h.InfoLine(k))) return true;
  std::string line;
  for (uint16_t n = 1; n <= h.LineCount(); ++n) {
    // The decoded line is searched because such a byte may come from a phrase.
    book::DecodeLine(book, n, line, false);
    if (BeyondAscii(line)) return true;
  }
  return false;
}

}  // namespace quire::bind
