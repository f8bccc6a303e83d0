#pragma once

namespace quire::platform::terminal {

// How many colours the terminal can show, as the front end uses them.
enum class ColourDepth {
  kMonochrome,  // none: bold, underline and reverse, as on a monochrome display
  kEight,       // ANSI colours 0..7; bright foregrounds as bold, bright backgrounds folded
  kSixteen,     // ANSI colours 0..15, bright backgrounds included
  kPalette256,  // the 256-colour palette's shades nearest to the PC's colours
};

}  // namespace quire::platform::terminal
