/*
 * Fills the lookup tables for all 256 byte values once, at construction, with and without phrases
 * expanded. The capitals are made from the finished plain text character by character, so both
 * forms share one set of lengths.
 */
#include "book/decode_table.h"

#include <algorithm>


namespace quire::book {

using namespace layout;

DecodeTable::DecodeTable(const PhraseTable& phrases, const codepage::CodePage& codePage) {
  for (int expand = 0; expand < 2; ++expand) {
    for (int code = 0; code < 256; ++code) {
      const auto c = static_cast<uint8_t>(code);
      std::array<char, kTextSize>& text = text_[0][expand][c];
      size_t length = 1;
      if (c == kTab) {
        text.fill(' ');
        length = kTextSize;
      } else if (expand == 1 && IsPhraseCode(c)) {
        const std::string_view phrase = phrases.Phrase(c);
        std::copy(phrase.begin(), phrase.end(), text.begin());
        length = phrase.size();
      } else {
        text[0] = static_cast<char>(c);
      }
      length_[expand][1][c] = static_cast<uint8_t>(length);
      // Sending and printing leave the hidden mark out: here, where it is
      // told apart from a tilde a phrase shows.
      outputLength_[expand][c] = c == kHiddenMark ? 0 : static_cast<uint8_t>(length);
      // A length of 0 is enough to drop an attribute code; its text stays in the table for lookups
      // that keep codes.
      length_[expand][0][c] = IsAttributeCode(c) ? 0 : static_cast<uint8_t>(length);
      std::transform(text.begin(), text.end(), text_[1][expand][c].begin(),
                     [&codePage](char t) { return codePage.UpperCase(t); });
    }
  }
}

}  // namespace quire::book
