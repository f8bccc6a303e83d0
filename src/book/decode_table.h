#pragma once
#include <array>
#include <cstdint>

#include "book/phrase_table.h"
#include "codepage/code_page.h"

namespace quire::book {

// What each byte of a stored line stands for in plain text, looked up: its
// text (padded to eight characters) and how many of them count, with phrase
// codes expanded or not (a no-expand line, or phrase coding off), attribute
// codes kept or dropped (or kept with the hidden mark dropped, for sending
// and printing), and the letters as they are or made capitals in
// the book's code page (the text search's form). Decoding a byte is then one lookup and
// one eight-byte copy, with no branch to mispredict on text where phrases
// and characters alternate at random: the search decodes every line of the
// book.
class DecodeTable {
 public:
  static constexpr size_t kTextSize = 8;  // a tab's eight blanks, the longest text of a byte

  DecodeTable(const PhraseTable& phrases, const codepage::CodePage& codePage);

  // The texts of the 256 bytes, kTextSize characters each, and their lengths.
  using Texts = std::array<std::array<char, kTextSize>, 256>;
  const Texts& TextsFor(bool expand, bool upperCase) const { return text_[upperCase][expand]; }
  const std::array<uint8_t, 256>& LengthsFor(bool expand, bool keepCodes) const { return length_[expand][keepCodes]; }
  const std::array<uint8_t, 256>& OutputLengthsFor(bool expand) const { return outputLength_[expand]; }

 private:
  std::array<std::array<Texts, 2>, 2> text_{};
  std::array<std::array<std::array<uint8_t, 256>, 2>, 2> length_{};
  std::array<std::array<uint8_t, 256>, 2> outputLength_{};
};

}  // namespace quire::book
