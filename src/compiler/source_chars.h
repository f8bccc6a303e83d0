#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codepage/code_page.h"

// The characters of a book source: UTF-8 in, the book's code page out.
namespace quire::compiler {

struct SourceChar {
  char32_t code;
  uint32_t column;  // 1-based, counted in characters (a source is at most 8 MiB)
};

// Splits one line of UTF-8 into characters. Returns 0 when the line is
// valid UTF-8, else the column at which the first bad sequence begins
// (the characters before it are in out).
size_t DecodeUtf8(std::string_view line, std::vector<SourceChar>& out);

// The line in Unicode's composed form (NFC), so that a letter and its
// combining accents become the one character a code page holds; nothing
// when the line is not valid UTF-8.
std::optional<std::string> ComposedUtf8(std::string_view line);

// "U+0153": a code point as messages name it.
std::string CodePointName(char32_t c);

// A tilde the book shows. Byte 126 in a stored line is the hidden mark, so
// a tilde can only be shown through a phrase that holds it; until the
// lines are coded it stands as byte 0, which no character maps to.
inline constexpr uint8_t kShownTilde = 0;

// What a source character becomes in a book.
struct BookChar {
  enum class Kind {
    Byte,              // the code page's byte in bytes
    Plain,             // a character the code page lacks, given as its stand-in
    NonBreakingBlank,  // a blank at which a paragraph is never broken
    Nothing,           // a soft hyphen, which shows as nothing
    Refused,           // not storable; why says why
  };
  Kind kind;
  std::string bytes;
  std::string why;
  std::u32string_view standIn;  // for Plain and Nothing: what bytes hold, as characters
};

// Maps a character other than the tab; "~" becomes kShownTilde. Typographic
// punctuation and spaces become plain ones; a character the page lacks but
// whose obvious stand-in it holds (œ as oe, ș as ş, € as EUR) becomes the
// stand-in. Characters
// whose byte a stored line uses as a code (attribute codes, tab, CR) are
// refused like characters outside the code page, and so are control
// characters; a refusal of a character the page lacks names the code pages
// that hold it.
BookChar ToBookChar(char32_t c, const codepage::CodePage& page);

// What becomes of characters with stand-ins: taken with a warning, or
// refused (quire-bind --strict).
enum class StandIns { Take, Refuse };

// Whether the page has a byte a book can store for the character, or the
// character needs none: ASCII, and the characters with stand-ins the page
// holds.
bool Takes(const codepage::CodePage& page, char32_t c);

}  // namespace quire::compiler
