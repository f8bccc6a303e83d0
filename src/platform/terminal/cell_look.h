#pragma once
#include <cstdint>
#include <string>

#include "platform/terminal/cell_style.h"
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

  // Whether a blank in this look shows the same as a blank in the other:
  // only its background shows, unless it is underlined or reversed.
  bool SameBlank(const Look& other) const {
    if (((flags | other.flags) & (kReverse | kUnderline)) != 0) {
      return foreground == other.foreground && background == other.background &&
             (flags & (kReverse | kUnderline)) == (other.flags & (kReverse | kUnderline));
    }
    return background == other.background;
  }
  // Whether an erase can make a blank of this look: erased cells have no
  // attributes.
  bool Erasable() const { return (flags & (kReverse | kUnderline)) == 0; }
};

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
