#pragma once
#include <string>

#include "platform/terminal/shown_terminal.h"

namespace quire::platform::terminal {

// Moves the terminal's cursor by the shortest codes its description
// offers: an address, a row or column address, relative moves by a count
// or one by one, a carriage return first, or the text of the cells passed
// over written again where it shows in the current look.
class CursorPlanner {
 public:
  explicit CursorPlanner(ShownTerminal& terminal) : terminal_(terminal) {}

  void MoveTo(int row, int column);

 private:
  std::string VerticalMove(int from, int to) const;
  // "\x7f" where no horizontal move can be made; overwrite tells whether the
  // move writes the cells over.
  std::string HorizontalMove(int row, int from, int to, bool& overwrite) const;
  bool CanOverwrite(int row, int from, int to) const;
  bool VerticalMoveSafe(int from, int to) const;

  ShownTerminal& terminal_;
};

}  // namespace quire::platform::terminal
