#pragma once

#include "platform/terminal/colour_depth.h"

namespace quire::platform::terminal {

// What the terminal is, found out without entering full-screen mode.
struct TerminalFacts {
  int columns = 0;  // 0 when unknown
  int rows = 0;
  ColourDepth depth = ColourDepth::kMonochrome;
  bool utf8 = false;  // the locale's character set is UTF-8, for the screen and the keys
  bool fullScreen = false;  // TERM names a description that can address the cursor
  bool described = false;   // TERM names a description, which stays loaded
};

// What the environment's locale names (the first set of LC_ALL, LC_CTYPE
// and LANG) tell of the character set: UTF-8 and the C locale's ASCII are
// told by the name alone, any other only by the locale's own files.
enum class NamedCharacterSet { kUtf8, kAscii, kLocalesTell };
NamedCharacterSet CharacterSetNamed(const char* lcAll, const char* lcCtype, const char* lang);

// The depth a terminal description with these counts gets (-1 for a count
// the description lacks); the user's NO_COLOR wish turns colours off.
ColourDepth DepthFor(int colours, int pairs, bool noColour);

// Loads the terminal description named by TERM (for the colours; it stays
// loaded for the front end, which unloads it) and reads the terminal's size
// (from the window-size request on fd, else the description).
TerminalFacts ProbeTerminal(int fd);

// The terminal's size now, in columns and rows (0 when unknown).
struct TerminalSize {
  int columns = 0;
  int rows = 0;
};
TerminalSize SizeOf(int fd);

}  // namespace quire::platform::terminal
