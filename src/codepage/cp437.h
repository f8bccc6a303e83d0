#pragma once
#include <cstdint>

// Code page 437, the PC's own character set: its lower half (the picture
// glyphs and ASCII) is the lower half of every code page, and it is the
// default page a book is written in (code_page.h).
namespace quire::codepage {

// The Unicode code point of the glyph a PC shows for the byte. Bytes 0..31
// and 127 are the PC's picture glyphs, not control characters; byte 0 shows
// as a blank (U+0020) and 255 as a no-break space (U+00A0).
char32_t Cp437ToUnicode(uint8_t byte);

}  // namespace quire::codepage
