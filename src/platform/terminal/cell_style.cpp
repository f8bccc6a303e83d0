#include "platform/terminal/cell_style.h"

#include "platform/terminal/pc_colours.h"
#include "platform/text_colours.h"

namespace quire::platform::terminal {
namespace {

constexpr int kBlack = 0, kBlue = 1, kLightGrey = 7, kBright = 8;

int ColourCount(ColourDepth depth) { return depth == ColourDepth::kEight ? 8 : 16; }

// Light grey for text or ground of a dark colour, black for light grey.
int Contrasting(int colour) { return colour == kLightGrey ? kBlack : kLightGrey; }

}  // namespace

CellStyle StyleForAttribute(uint8_t attribute, ColourDepth depth, bool blinkEnabled) {
  const auto [foreground, background, blink] = ColoursOfAttribute(attribute, blinkEnabled);
  CellStyle style;
  style.blink = blink;
  switch (depth) {
    case ColourDepth::kPalette256:
    case ColourDepth::kSixteen:
      style.foreground = foreground;
      style.background = background;
      break;
    case ColourDepth::kEight:
      style.foreground = foreground & 7;
      style.background = background & 7;
      style.bold = (foreground & kBright) != 0;
      // Folding must not put text on a ground of its own colour (black on
      // dark grey would vanish): the folded bright ground gives way to one
      // that contrasts with the text. A bright foreground is shown bright
      // by its bold, so it stays.
      if (foreground != background && style.foreground == style.background && !style.bold) {
        style.background = Contrasting(style.foreground);
      }
      break;
    case ColourDepth::kMonochrome:
      style.bold = (foreground & kBright) != 0;
      style.reverse = (background & 7) == kLightGrey;
      style.underline = (foreground & 7) == kBlue && background == kBlack;
      break;
  }
  return style;
}

int TerminalColour(int pcColour, ColourDepth depth) {
  return depth == ColourDepth::kPalette256 ? PaletteColour(pcColour) : AnsiColour(pcColour);
}

int PairNumber(const CellStyle& style, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kMonochrome:
      return 0;
    case ColourDepth::kPalette256:
      return 1 + style.foreground * 16 + style.background;
    case ColourDepth::kEight:
    case ColourDepth::kSixteen:
      break;
  }
  // Flipping the foreground's low bits puts light grey on black at pair 0.
  return (style.foreground ^ kLightGrey) * ColourCount(depth) + style.background;
}

int PairCount(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kMonochrome:
      return 1;
    case ColourDepth::kPalette256:
      return 1 + 16 * 16;
    case ColourDepth::kEight:
    case ColourDepth::kSixteen:
      break;
  }
  return ColourCount(depth) * ColourCount(depth);
}

PairColours ColoursOfPair(int pair, ColourDepth depth) {
  int foreground = 0, background = 0;
  if (depth == ColourDepth::kPalette256) {
    foreground = (pair - 1) / 16;
    background = (pair - 1) % 16;
  } else {
    foreground = (pair / ColourCount(depth)) ^ kLightGrey;
    background = pair % ColourCount(depth);
  }
  return {TerminalColour(foreground, depth), TerminalColour(background, depth)};
}

}  // namespace quire::platform::terminal
