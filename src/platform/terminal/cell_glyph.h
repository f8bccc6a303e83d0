#pragma once
#include <cstdint>

namespace quire::platform::terminal {

// What to draw for one screen byte: a Unicode character, or the letter of a
// symbol in the terminal's line-drawing set (its acsc capability).
struct Glyph {
  char32_t character = U' ';
  bool lineDrawing = false;
  bool operator==(const Glyph&) const = default;
};

// The glyph of a code page 437 byte. In a UTF-8 locale every byte shows as its
// own glyph (bytes 0 and 255 as a blank); elsewhere printable ASCII shows as
// itself, box and a few other symbols as line-drawing ones, the rest as a
// plain ASCII stand-in (e acute as e).
Glyph GlyphFor(uint8_t byte, bool utf8);

}  // namespace quire::platform::terminal
