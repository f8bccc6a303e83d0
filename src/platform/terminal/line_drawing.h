#pragma once
#include <string_view>

namespace quire::platform::terminal {

// The byte a terminal shows a line-drawing symbol for, by the symbol's letter
// in the VT100 set: from the terminal's map of them (its acsc capability);
// 0 where the map lacks it.
char LineDrawingByte(std::string_view map, char letter);

// The plain character that stands in for a symbol a terminal cannot show.
char LineDrawingLookAlike(char letter);

}  // namespace quire::platform::terminal
