#pragma once
#include <array>
#include <cstdint>

#include "platform/terminal/cell_look.h"
#include "platform/terminal/shown_terminal.h"

namespace quire::platform::terminal {

// Brings one row of the terminal to show a row of screen memory, sending
// only the cells that differ: runs of blanks as erases, runs of one
// character as repeats where the terminal has them, and a change of look
// only where the next cell needs one.
class RowPainter {
 public:
  explicit RowPainter(ShownTerminal& terminal) : terminal_(terminal) {}

  // The row's 160 bytes, attributes in the looks given. False when a cell
  // is left as it was: the last cell of the last row where writing it would
  // scroll the terminal.
  bool Paint(int row, const uint8_t* cells, const std::array<Look, 256>& looks);

 private:
  ShownTerminal& terminal_;
};

}  // namespace quire::platform::terminal
