#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The characters of a book source: UTF-8 in, code page 437 out.
namespace quire::compiler {

struct SourceChar {
  char32_t code;
  size_t column;  // 1-based, counted in characters
};

// Splits one line of UTF-8 into characters. Returns 0 when the line is
// valid UTF-8, else the column at which the first bad sequence begins
// (the characters before it are in out).
size_t DecodeUtf8(std::string_view line, std::vector<SourceChar>& out);

// A tilde the book shows. Byte 126 in a stored line is the hidden mark, so
// a tilde can only be shown through a phrase that holds it; until the
// lines are coded it stands as byte 0, which no character maps to.
inline constexpr uint8_t kShownTilde = 0;

// What a source character becomes in a book.
struct Cp437Char {
  enum class Kind {
    Byte,              // the code page 437 byte in bytes
    Plain,             // typographic punctuation code page 437 lacks, given as its plain equivalent
    NonBreakingBlank,  // a blank at which a paragraph is never broken
    Nothing,           // a soft hyphen, which shows as nothing
    Refused,           // not storable; why says why
  };
  Kind kind;
  std::string bytes;
  std::string why;
};

// Maps a character other than the tab; "~" becomes kShownTilde. Characters
// whose byte a stored line uses as a code (attribute codes, tab, CR) are
// refused like characters outside the code page, and so are control
// characters.
Cp437Char ToCp437(char32_t c);

}  // namespace quire::compiler
