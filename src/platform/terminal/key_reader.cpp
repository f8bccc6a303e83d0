#include "platform/terminal/key_reader.h"

#include <curses.h>

#include "platform/terminal/terminfo_keys.h"

namespace quire::platform::terminal {

KeyReader::KeyReader() : decoder_(BuildKeyCodeMap()) {}

std::optional<TerminalInput> KeyReader::Next() {
  if (pending_) {
    std::optional<TerminalInput> input = pending_;
    pending_.reset();
    return input;
  }
  wint_t value = 0;
  switch (wget_wch(stdscr, &value)) {
    case KEY_CODE_YES:
      return TerminalInput::KeyCode(static_cast<int>(value));
    case OK:
      return TerminalInput::Character(static_cast<char32_t>(value));
    default:
      return std::nullopt;
  }
}

KeyReader::Outcome KeyReader::ReadAvailable(KeyboardBuffer& buffer) {
  Outcome outcome;
  while (std::optional<TerminalInput> input = Next()) {
    if (*input == TerminalInput::KeyCode(KEY_RESIZE)) {
      outcome.resized = true;
      continue;
    }
    // An Alt key is an Esc with its key right behind it: look once more,
    // without waiting.
    std::optional<TerminalInput> afterEscape;
    if (KeyDecoder::IsEscape(*input)) afterEscape = Next();
    const DecodedInput decoded = decoder_.Decode(*input, afterEscape);
    if (afterEscape && !decoded.usedLookahead) pending_ = afterEscape;
    if (decoded.breakRequested) {
      outcome.breakRequested = true;
      break;
    }
    if (decoded.key) {
      buffer.Push(*decoded.key);
      outcome.gotKey = true;
    }
  }
  return outcome;
}

}  // namespace quire::platform::terminal
