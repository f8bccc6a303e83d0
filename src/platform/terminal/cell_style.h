#pragma once
#include <cstdint>

namespace quire::platform::terminal {

// How many colours the terminal can show, as the front end uses them.
enum class ColourDepth {
  kMonochrome,  // none: bold, underline and reverse, as on a monochrome display
  kEight,       // ANSI colours 0..7; bright foregrounds as bold, bright backgrounds folded
  kSixteen,     // ANSI colours 0..15, bright backgrounds included
  kPalette256,  // the 256-colour palette's shades nearest to the PC's colours
};

// How one PC attribute byte appears on the terminal. The colours are PC
// colours (0..15) as far as the depth shows them: bright backgrounds folded
// on eight colours, bright foregrounds as bold there; light grey on black,
// the terminal's own colours, without colours.
struct CellStyle {
  int foreground = 7;
  int background = 0;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  bool blink = false;
  bool operator==(const CellStyle&) const = default;
};

// The style of an attribute byte, of the colours ColoursOfAttribute gives
// it (platform/text_colours.h). On eight colours a
// folded background that would equal plain text's colour becomes light grey
// (black under light grey text), so that no text the PC shows vanishes. Without colours it
// is shown the way a monochrome display shows it: bright foregrounds bold,
// a light grey background in reverse, foreground 1 on black underlined.
CellStyle StyleForAttribute(uint8_t attribute, ColourDepth depth, bool blinkEnabled);

// The terminal's colour number for a PC colour at a depth with colours.
int TerminalColour(int pcColour, ColourDepth depth);

// The colour pair that shows a style's colours. On eight and sixteen colours
// pair 0, which stands for the terminal's own colours, is light grey on
// black; with 256 colours every combination has a pair of its own from 1 on,
// so that light grey on black is the palette's light grey and black too.
// PairCount is one more than the highest pair used.
int PairNumber(const CellStyle& style, ColourDepth depth);
int PairCount(ColourDepth depth);

// The terminal colours of a pair, for setting the pairs up.
struct PairColours {
  int foreground;
  int background;
  bool operator==(const PairColours&) const = default;
};
PairColours ColoursOfPair(int pair, ColourDepth depth);

}  // namespace quire::platform::terminal
