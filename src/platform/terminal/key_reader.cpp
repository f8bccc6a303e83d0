#include "platform/terminal/key_reader.h"

#include <curses.h>

#include <climits>
#include <cwchar>

#include "platform/pc_keys.h"
#include "platform/terminal/terminfo_keys.h"

namespace quire::platform::terminal {

KeyReader::KeyReader(const codepage::CodePage& codePage) : decoder_(BuildKeyCodeMap(), codePage) {}

// Characters are put together from the bytes here rather than by curses,
// which swallows the bytes after one that does not fit the character set
// (up to 16 of them, Ctrl-C and Esc included). Here such a byte alone is
// dropped and decoding starts again right behind it.
std::optional<TerminalInput> KeyReader::Next() {
  if (pending_) {
    std::optional<TerminalInput> input = pending_;
    pending_.reset();
    return input;
  }
  char bytes[MB_LEN_MAX];
  size_t count = 0;
  for (;;) {
    const int value = wgetch(stdscr);
    if (value == ERR) return std::nullopt;  // no more input; a character begun is lost
    if (value > 0xFF) return TerminalInput::KeyCode(value);
    bytes[count++] = static_cast<char>(value);
    std::mbstate_t state{};
    wchar_t character = 0;
    const size_t result = std::mbrtowc(&character, bytes, count, &state);
    if (result == static_cast<size_t>(-2) && count < sizeof bytes) continue;
    if (result <= count) return TerminalInput::Character(static_cast<char32_t>(character));
    // Not a character: drop the first byte, read the others again.
    while (count > 1) ungetch(static_cast<unsigned char>(bytes[--count]));
    count = 0;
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
