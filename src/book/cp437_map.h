#pragma once
#include <array>
#include <cstdint>
#include <optional>

// Code page 437, the character set of every byte a book holds, as Unicode.
namespace quire::book {

// The glyph a byte shows as: 0..31 and 127 are the PC's symbols (smileys,
// card suits, arrows, the house), 128..255 the accented letters, box lines,
// Greek and mathematical signs. Byte 0 shows as a blank and byte 255 as a
// non-breaking blank.
char32_t Cp437ToUnicode(uint8_t byte);

// The byte that shows as the given character, if code page 437 has it.
// Byte 0 is never the answer: a blank is byte 32.
std::optional<uint8_t> UnicodeToCp437(char32_t c);

}  // namespace quire::book
