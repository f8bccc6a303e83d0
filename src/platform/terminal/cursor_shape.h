#pragma once
#include <string>
#include <string_view>

namespace quire::platform::terminal {

// What changes the terminal's cursor shape: the code for an underline, the
// PC's cursor while the user types, and the code that gives the user's own
// shape back. Both are empty where the terminal cannot change the shape.
struct CursorShapeCodes {
  std::string underline;
  std::string own;
  bool operator==(const CursorShapeCodes&) const = default;
};

// The codes for a terminal: from its description, whose Ss capability gives
// `describedUnderline` (already filled in for an underline); else the
// standard codes (DECSCUSR) where the terminal is known to take them: xterm
// and tmux, by TERM or because tmux runs. Either way the user's own shape
// comes back with DECSCUSR 0, the terminal's configured default.
CursorShapeCodes CursorShapeCodesFor(std::string_view describedUnderline, std::string_view term, bool insideTmux);

}  // namespace quire::platform::terminal
