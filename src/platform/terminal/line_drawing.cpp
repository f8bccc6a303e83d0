/*
 * Finds what to show for a line-drawing symbol named by its VT100 letter: a byte from the
 * terminal's own map, or a plain character from a fixed table.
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

}  // namespace

// The map is read as pairs, letter then byte: in "jJqQ", q gives 'Q'. An unpaired last letter is
// passed over.
char LineDrawingByte(std::string_view map, char letter) {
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
