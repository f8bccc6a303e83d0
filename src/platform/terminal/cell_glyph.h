#pragma once
#include <cstdint>

#include "codepage/code_page.h"

namespace quire::platform::terminal {

// What to draw for one screen byte: a Unicode character, or the letter of a
// symbol in the terminal's line-drawing set (its acsc capability).
struct Glyph {
  char32_t character = U' ';
  bool lineDrawing = false;
  bool operator==(const Glyph&) const = default;
};

// The glyph of a byte in the code page. In a UTF-8 locale every byte shows
// as its own glyph (bytes 0 and 255 as a blank); elsewhere printable ASCII
// shows as itself, box and a few other symbols as line-drawing ones, the
// rest as a plain ASCII stand-in (e acute as e, Cyrillic De as D).
Glyph GlyphFor(uint8_t byte, bool utf8, const codepage::CodePage& page);

}  // namespace quire::platform::terminal
