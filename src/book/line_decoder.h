#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "book/book.h"
#include "book/line_layout.h"

namespace quire::book {

// The longest plain text of one line.
inline constexpr size_t kPlainLineMax = 255;

// Plain text of line n into target (at most 255 characters): phrases
// expanded, tabs as eight blanks, attribute codes kept or dropped, the
// hidden mark passed through. A line above LineCount gives an empty text.
void DecodeLine(const Book& book, uint16_t n, std::string& target, bool KeepCodes);
// The same with the attribute codes kept and the hidden mark left out, as
// sending and printing take a line: a tilde a phrase shows, which has the
// hidden mark's byte, is the only tilde left.
void DecodeLineForOutput(const Book& book, uint16_t n, std::string& target);
// The text search's own buffer for one line: room for the longest text and
// a whole tab or phrase past it.
inline constexpr size_t kSearchLineBufferSize = kPlainLineMax + DecodeTable::kTextSize;
using SearchLineBuffer = std::array<char, kSearchLineBufferSize>;

// Line n as the text search looks at it, decoded straight into its buffer:
// DecodeLine without the attribute codes, with every letter that has a
// capital in the book's code page made that capital on the way. Returns the
// text in the buffer.
std::string_view DecodeLineForSearch(const Book& book, uint16_t n, SearchLineBuffer& buffer);

}  // namespace quire::book
