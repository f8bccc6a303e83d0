#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The code pages a book can be written in: the PC's character sets, each a
// glyph for every byte. All share the lower half (the picture glyphs and
// ASCII) and differ in bytes 128..255; 437 is the default.
namespace quire::codepage {

class CodePage {
 public:
  // The upper half: the glyphs of bytes 128..255.
  using UpperHalf = std::array<char32_t, 128>;

  CodePage(unsigned number, const UpperHalf& upper);

  unsigned Number() const { return number_; }
  // The code point of the glyph the PC shows for the byte, as for 437 in
  // the lower half (byte 0 a blank).
  char32_t ToUnicode(uint8_t byte) const { return glyphs_[byte]; }
  // The byte whose glyph is the code point, if this code page has one.
  std::optional<uint8_t> FromUnicode(char32_t codePoint) const;
  // The byte of the letter's capital where the code page holds both
  // (é to É, ł to Ł, д to Д, a to A; in 857 i to İ and ı to I, as Turkish
  // pairs them); every other byte as it is.
  uint8_t UpperCase(uint8_t byte) const { return upper_[byte]; }
  char UpperCase(char c) const { return static_cast<char>(upper_[static_cast<uint8_t>(c)]); }
  std::string UpperCaseString(std::string_view text) const;

 private:
  using ReverseEntry = std::pair<char32_t, uint8_t>;
  unsigned number_;
  std::array<char32_t, 256> glyphs_{};
  std::array<ReverseEntry, 160> reverse_{};  // bytes 1..31, 127..255 with a character, by code point
  size_t reverseCount_ = 0;
  std::array<uint8_t, 256> upper_{};
};

constexpr unsigned kDefaultCodePage = 437;
// The code page of Turkish, whose letters pair i with İ and ı with I.
constexpr unsigned kTurkishCodePage = 857;

// The code page with that number, or nullptr if books cannot use it.
const CodePage* FindCodePage(unsigned number);
// Code page 437.
const CodePage& DefaultCodePage();
// Every code page a book can use, in the order of preference in which the
// compiler picks one for a manuscript that names none: 437 first, then the
// broad Western set, then the others.
std::span<const CodePage* const> AllCodePages();
// The code page a text names by its number ("852"), or nullptr when the text
// is not a number or names none of ours.
const CodePage* CodePageNamed(std::string_view number);
// Their numbers in that order, "437, 850, ...", for messages.
std::string CodePageNumbers();

// The capital of a letter as Unicode gives it for the scripts of the code
// pages (Latin, Greek, Cyrillic); any other code point as it is.
char32_t UnicodeUpperCase(char32_t c);
// The same as Turkish writes it: the capital of i is İ (the capital of ı is
// I by either rule).
char32_t TurkishUpperCase(char32_t c);

}  // namespace quire::codepage
