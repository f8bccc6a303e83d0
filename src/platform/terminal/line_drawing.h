#pragma once
#include <string_view>

namespace quire::platform::terminal {

// The byte a terminal shows a line-drawing symbol for, by the symbol's letter
// in the VT100 set: from the terminal's map of them (its acsc capability);
// 0 where the map lacks it.
char LineDrawingByte(std::string_view map, char letter);

// The set's single lines, which a UTF-8 terminal of the xterm, tmux or
// screen kinds shows as the Unicode box-drawing characters they are: the
// character of a letter, and the letter of a character; 0 for the others.
char32_t LineDrawingLine(char letter);
char LineDrawingLetter(char32_t character);

// The plain character that stands in for a symbol a terminal cannot show.
char LineDrawingLookAlike(char letter);

}  // namespace quire::platform::terminal
