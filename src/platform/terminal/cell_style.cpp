#include "platform/terminal/cell_style.h"

namespace quire::platform::terminal {
namespace {

// ANSI colour of each dark PC colour: black, blue, green, cyan, red,
// magenta, brown, light grey.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kLightGrey = 7;

int ColourCount(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kSixteen:
      return 16;
    case ColourDepth::kEight:
      return 8;
    case ColourDepth::kMonochrome:
      break;
  }
  return 1;
}

}  // namespace

int AnsiColour(int pcColour) { return kAnsiOfPc[pcColour & 7] + (pcColour & 8); }

CellStyle StyleForAttribute(uint8_t attribute, ColourDepth depth, bool blinkEnabled) {
  const int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  const bool bit7 = (attribute & 0x80) != 0;
  if (bit7 && !blinkEnabled) background += 8;

  CellStyle style;
  style.blink = bit7 && blinkEnabled;
  switch (depth) {
    case ColourDepth::kSixteen:
      style.foreground = AnsiColour(foreground);
      style.background = AnsiColour(background);
      break;
    case ColourDepth::kEight:
      style.foreground = AnsiColour(foreground & 7);
      style.background = AnsiColour(background & 7);
      style.bold = (foreground & 8) != 0;
      break;
    case ColourDepth::kMonochrome:
      style.foreground = 0;
      style.background = 0;
      style.bold = (foreground & 8) != 0;
      style.reverse = (background & 7) != 0;
      break;
  }
  return style;
}

int PairNumber(const CellStyle& style, ColourDepth depth) {
  if (depth == ColourDepth::kMonochrome) return 0;
  // Flipping the foreground's low bits puts light grey on black at pair 0,
  // the one pair curses has without init_pair.
  return (style.foreground ^ kLightGrey) * ColourCount(depth) + style.background;
}

PairColours ColoursOfPair(int pair, ColourDepth depth) {
  const int colours = ColourCount(depth);
  return {(pair / colours) ^ kLightGrey, pair % colours};
}

int PairCount(ColourDepth depth) {
  const int colours = ColourCount(depth);
  return colours == 1 ? 1 : colours * colours;
}

}  // namespace quire::platform::terminal
