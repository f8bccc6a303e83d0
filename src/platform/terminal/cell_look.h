#pragma once
#include <cstdint>
#include <string>

#include "platform/terminal/colour_depth.h"
#include "platform/terminal/filled_codes.h"
#include "platform/terminal/terminal_capabilities.h"

namespace quire::platform::terminal {

// How a cell looks on the terminal: its colours as the terminal numbers
// them (kOwnColour for the terminal's own) and its attributes.
struct Look {
  static constexpr int16_t kOwnColour = -1;
  static constexpr uint8_t kBold = 1, kReverse = 2, kUnderline = 4, kBlink = 8;

  int16_t foreground = kOwnColour;
  int16_t background = kOwnColour;
  uint8_t flags = 0;
  bool operator==(const Look&) const = default;

  // The same colours the other way round in reverse, which shows alike;
  // only for two colours of the palette (the terminal's own differ as
  // foreground and background) and no other attribute.
  bool Reversible() const {
    return foreground != kOwnColour && background != kOwnColour && (flags & ~kReverse) == 0;
  }
  Look Reversed() const {
    return {background, foreground, static_cast<uint8_t>(flags ^ kReverse)};
  }
  // The look as it shows: reversed colours of the palette as plain ones.
  Look Shown() const { return Reversible() && (flags & kReverse) != 0 ? Reversed() : *this; }
  bool ShowsAs(const Look& other) const { return Shown() == other.Shown(); }

  // Whether a blank in this look shows the same as a blank in the other:
  // only its background shows, unless it is underlined or reversed.
  bool SameBlank(const Look& other) const {
    const Look a = Shown(), b = other.Shown();
    if (((a.flags | b.flags) & (kReverse | kUnderline)) != 0) {
      return a.foreground == b.foreground && a.background == b.background &&
             (a.flags & (kReverse | kUnderline)) == (b.flags & (kReverse | kUnderline));
    }
    return a.background == b.background;
  }
  // Whether an erase can make a blank of this look: erased cells have no
  // attributes.
  bool Erasable() const { return (flags & (kReverse | kUnderline)) == 0; }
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

// The style of an attribute byte: bits 0-3 foreground, 4-6 background, bit 7
// a blink when blinkEnabled, else a bright background. On eight colours a
// folded background that would equal plain text's colour becomes light grey
// (black under light grey text), so that no text the PC shows vanishes. Without colours it
// is shown the way a monochrome display shows it: bright foregrounds bold,
// a light grey background in reverse, foreground 1 on black underlined.
CellStyle StyleForAttribute(uint8_t attribute, ColourDepth depth, bool blinkEnabled);

// The look of a PC attribute byte at a colour depth: on eight and sixteen
// colours light grey on black is the terminal's own colours; with 256 every
// colour is the palette's shade.
Look LookOfAttribute(uint8_t attribute, ColourDepth depth, bool blinkEnabled);

// Appends the codes that change the terminal's look from one to another:
// attributes to drop reset everything first, colours go back to the
// terminal's own with op. Codes that are all select-graphic-rendition
// sequences go out as one. True when the codes reset the attributes (sgr0,
// which may switch the line-drawing set off too).
bool ChangeLook(const TerminalCapabilities& capabilities, FilledCodes& filled, const Look& from,
                const Look& to, std::string& out);

}  // namespace quire::platform::terminal
