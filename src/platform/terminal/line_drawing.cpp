/*
 * Translates between the letters of the VT100 line-drawing set, the Unicode box characters and the
 * bytes or plain characters a terminal shows for them. Each call is a linear search of a small
 * constant table or of the terminal's own map, and nothing is kept between calls. A failed search
 * gives 0, except for the look-alikes, which fall back to a question mark.
 */
#include "platform/terminal/line_drawing.h"

namespace quire::platform::terminal {
namespace {

struct LookAlike {
  char letter;
  char plain;
};

// The customary ASCII stand-ins for the VT100 symbols.
constexpr LookAlike kLookAlikes[] = {
    {'`', '+'}, {'a', ':'}, {'f', '\''}, {'g', '#'}, {'h', '#'}, {'i', '#'}, {'j', '+'},
    {'k', '+'}, {'l', '+'}, {'m', '+'}, {'n', '+'}, {'o', '~'}, {'p', '-'}, {'q', '-'},
    {'r', '-'}, {'s', '_'}, {'t', '+'}, {'u', '+'}, {'v', '+'}, {'w', '+'}, {'x', '|'},
    {'y', '<'}, {'z', '>'}, {'{', '*'}, {'|', '!'}, {'}', 'f'}, {'~', 'o'}, {',', '<'},
    {'+', '>'}, {'.', 'v'}, {'-', '^'}, {'0', '#'},
};

struct Line {
  char letter;
  char32_t line;
};

constexpr Line kLines[] = {
    {'j', U'\u2518'}, {'k', U'\u2510'}, {'l', U'\u250C'}, {'m', U'\u2514'}, {'n', U'\u253C'}, {'q', U'\u2500'},
    {'t', U'\u251C'}, {'u', U'\u2524'}, {'v', U'\u2534'}, {'w', U'\u252C'}, {'x', U'\u2502'},
};

}  // namespace

char32_t LineDrawingLine(char letter) {
  for (const Line& line : kLines) {
    if (line.letter == letter) return line.line;
  }
  return 0;
}

char LineDrawingLetter(char32_t character) {
  for (const Line& line : kLines) {
    if (line.line == character) return line.letter;
  }
  return 0;
}

char LineDrawingByte(std::string_view map, char letter) {
  // The map is read in pairs, letter then byte, so a map of "qx" gives 'x' for 'q'. An odd
  // character at the end is ignored, and an empty map ends the loop at once.
  for (size_t i = 0; i + 1 < map.size(); i += 2) {
    if (map[i] == letter) return map[i + 1];
  }
  return 0;
}

char LineDrawingLookAlike(char letter) {
  for (const LookAlike& lookAlike : kLookAlikes) {
    if (lookAlike.letter == letter) return lookAlike.plain;
  }
  return '?';
}

}  // namespace quire::platform::terminal
