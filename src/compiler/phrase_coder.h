#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "book/phrase_table.h"

namespace quire::compiler {

// Whether a byte of a plain line may stand inside a phrase. Attribute
// codes, the tab and the hidden mark mean something when they stand in a
// line but show as plain glyphs when a phrase is painted, so a phrase never
// holds them; CR ends a stored line and is nowhere allowed. A shown tilde
// (kShownTilde) is a phrase byte: in the table it is the tilde itself.
inline constexpr bool IsPhraseByte(uint8_t c) {
  return !book::layout::IsAttributeCode(c) && c != book::layout::kTab && c != book::layout::kHiddenMark &&
         c != book::layout::kCarriageReturn;
}

// Codes plain lines with a phrase table, each with the fewest stored bytes.
//
// A plain line holds character bytes, attribute codes, tabs, hidden marks
// and shown tildes, what decoding the stored line gives back (a tab decodes
// to eight blanks, a shown tilde to "~"). The coded line decodes to that
// text with the phrases expanded. Inside a coded line a byte 127..254 always
// means a phrase and a first byte 1 means the no-expand mark, so a character
// of that kind, like a shown tilde, can only come from a phrase; a line
// where phrases cannot give all of them is stored as it is behind the
// no-expand mark, its tildes as hidden marks.
class PhraseCoder {
 public:
  // The table as MakePhraseTable makes it: a tilde in a phrase is the
  // hidden mark's byte, and no phrase holds byte 0.
  explicit PhraseCoder(const book::PhraseTable& table);

  std::string Code(std::string_view plain) const;
  // The size Code would give, without building the line.
  size_t CodedSize(std::string_view plain) const;

 private:
  struct Entry {
    uint8_t code;
    uint8_t length;
    std::array<uint8_t, book::layout::kPhraseLengthMax> bytes;
  };

  // Cheapest coding of every suffix of `plain`: cost[i] bytes for
  // plain[i..], choice[i] the code used at i or 0 for the byte itself.
  // Returns cost[0], or kImpossible when phrase coding cannot give the line.
  size_t Parse(std::string_view plain, std::vector<size_t>& cost, std::vector<uint8_t>& choice) const;

  static constexpr size_t kImpossible = static_cast<size_t>(-1);

  std::array<std::vector<Entry>, 256> byFirstByte_;
  std::array<uint8_t, 256> lengthOfCode_{};
};

// What decoding the stored form of a plain line gives back: each tab as
// eight blanks, each shown tilde as "~".
std::string DecodedText(std::string_view plain);

// A phrase table holding the given phrases (1..5 phrase bytes each, at most
// 128) in code order from 127; unused codes hold a single blank, which the
// coder never prefers to the blank itself. A shown tilde is written as "~".
book::PhraseTable MakePhraseTable(const std::vector<std::string>& phrases);

}  // namespace quire::compiler
