#include "platform/terminal/key_reader.h"

#include <curses.h>

#include "platform/pc_keys.h"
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

KeyReader::Sequence KeyReader::SkipUnnamedSequence(TerminalInput afterEscape) {
  auto isFinal = [](const TerminalInput& input) {
    return input.kind == TerminalInput::Kind::kCharacter && input.value >= 0x40 &&
           input.value <= 0x7E;
  };
  if (afterEscape == TerminalInput::Character('[')) {
    // Parameter and intermediate bytes up to the final byte.
    while (std::optional<TerminalInput> input = Next()) {
      if (isFinal(*input)) break;
      if (input->kind != TerminalInput::Kind::kCharacter || input->value < 0x20 ||
          input->value > 0x3F) {
        pending_ = input;
        break;
      }
    }
    return Sequence::kSkipped;
  }
  if (afterEscape == TerminalInput::Character('O')) {
    std::optional<TerminalInput> final = Next();
    if (final && isFinal(*final)) {
      return final->value == 'M' ? Sequence::kKeypadEnter : Sequence::kSkipped;
    }
    pending_ = final;  // Alt-O, and then a key of its own
  }
  return Sequence::kNone;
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
    if (afterEscape) {
      const Sequence sequence = SkipUnnamedSequence(*afterEscape);
      if (sequence == Sequence::kKeypadEnter) {
        buffer.Push(pc_keys::Plain(pc_keys::kEnter));
        outcome.gotKey = true;
      }
      if (sequence != Sequence::kNone) continue;
    }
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
