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
  explicit KeyReader(const codepage::CodePage& codePage);

  struct Outcome {
    bool gotKey = false;
    bool breakRequested = false;  // Ctrl-C; the reading stopped there
    bool resized = false;         // the terminal changed size
  };
  Outcome ReadAvailable(KeyboardBuffer& buffer);

 private:
  // Esc [ or Esc O with more right behind it is a key's sequence that the
  // terminal description does not name (a key with a modifier, a keypad
  // key), not an Alt key: it is read to its end and stands for no key, but
  // for keypad Enter.
  enum class Sequence { kNone, kSkipped, kKeypadEnter };
  Sequence SkipUnnamedSequence(TerminalInput afterEscape);

  std::optional<TerminalInput> Next();

  KeyDecoder decoder_;
  std::optional<TerminalInput> pending_;  // read after an Esc and not part of an Alt key
};

}  // namespace quire::platform::terminal
