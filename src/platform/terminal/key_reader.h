#pragma once
#include <optional>

#include "platform/keyboard_buffer.h"
#include "platform/terminal/key_decoder.h"

namespace quire::platform::terminal {

// Reads what the current curses screen has received, without waiting, and
// turns it into PC keys. The screen must be in no-delay mode with the keypad on.
class KeyReader {
 public:
  // Looks the terminal's keys up in its description.
  KeyReader();

  struct Outcome {
    bool gotKey = false;
    bool breakRequested = false;  // Ctrl-C; the reading stopped there
    bool resized = false;         // the terminal changed size
  };
  Outcome ReadAvailable(KeyboardBuffer& buffer);

 private:
  std::optional<TerminalInput> Next();

  KeyDecoder decoder_;
  std::optional<TerminalInput> pending_;  // read after an Esc and not part of an Alt key
};

}  // namespace quire::platform::terminal
