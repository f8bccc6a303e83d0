#pragma once
#include <cstdint>

namespace quire::platform::terminal {

// How many colours the terminal can show, as the front end uses them.
enum class ColourDepth {
  kMonochrome,  // none: bold and reverse only
  kEight,       // ANSI colours 0..7; bright foregrounds as bold
  kSixteen,     // ANSI colours 0..15, bright backgrounds included
};

// How one PC attribute byte appears on the terminal. Colours are in ANSI
// (curses) order: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan, 7 white, 8..15 their bright forms. Without colours both are 0.
struct CellStyle {
  int foreground = 7;
  int background = 0;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  bool operator==(const CellStyle&) const = default;
};

// The ANSI colour of a PC colour (0..15): PC order is black, blue, green,
// cyan, red, magenta, brown, light grey, then the bright eight.
int AnsiColour(int pcColour);

// The style of an attribute byte: bits 0-3 foreground, 4-6 background, bit 7
// a blink when blinkEnabled, else a bright background.
CellStyle StyleForAttribute(uint8_t attribute, ColourDepth depth, bool blinkEnabled);

// The colour pair that shows a style's colours. Pair 0 is light grey on black,
// so every pair in 0 .. PairCount(depth) - 1 stands for one colour combination.
int PairNumber(const CellStyle& style, ColourDepth depth);
int PairCount(ColourDepth depth);

// The foreground and background of a pair, for setting the pairs up.
struct PairColours {
  int foreground;
  int background;
  bool operator==(const PairColours&) const = default;
};
PairColours ColoursOfPair(int pair, ColourDepth depth);

}  // namespace quire::platform::terminal
