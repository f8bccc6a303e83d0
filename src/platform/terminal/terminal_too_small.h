#pragma once

namespace quire::platform::terminal {

// Thrown by the terminal front end when the terminal cannot hold the screen
// (or there is no terminal to show it on); the message has been written to
// standard error and the terminal given back before it is thrown.
struct TerminalTooSmall {
  int columns;
  int rows;
};

}  // namespace quire::platform::terminal
