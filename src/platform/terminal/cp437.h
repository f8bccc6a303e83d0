#pragma once
#include <cstdint>
#include <optional>

// Code page 437, the PC character set of screen memory, book text and output.
namespace quire::platform::terminal {

// The Unicode code point of the glyph a PC shows for the byte. Bytes 0..31
// and 127 are the PC's picture glyphs, not control characters; byte 0 gives
// U+0000 (the PC shows it as a blank) and 255 gives U+00A0 (no-break space).
char32_t Cp437ToUnicode(uint8_t byte);

// The byte whose glyph is the code point, if code page 437 has one. U+0000
// is not a character here and gives nothing.
std::optional<uint8_t> UnicodeToCp437(char32_t codePoint);

}  // namespace quire::platform::terminal
