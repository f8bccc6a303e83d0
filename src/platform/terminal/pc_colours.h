#pragma once
#include <cstdint>

#include "platform/text_colours.h"

// The terminal colours that stand for the sixteen colours of the PC's text
// modes. ANSI order is black, red, green, yellow, blue, magenta, cyan,
// white, then the bright eight.
namespace quire::platform::terminal {

using platform::Rgb;

// The colour a VGA shows for a PC colour (0..15).
Rgb PcRgb(int pcColour);

// The ANSI colour (0..15) of a PC colour: the same name, so brown is ANSI
// yellow, which terminals show in their own shade.
int AnsiColour(int pcColour);

// The colour of the 256-colour palette nearest to a PC colour. Only the
// colour cube (16..231) and the grey ramp (232..255) are looked at: their
// shades are the same in every terminal, while 0..15 are each terminal's own
// and often far from the PC's (brown shown as yellow).
int PaletteColour(int pcColour);

// The RGB value of a palette colour from the cube or the grey ramp.
Rgb PaletteRgb(int paletteColour);

}  // namespace quire::platform::terminal
