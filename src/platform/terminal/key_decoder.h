#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "codepage/code_page.h"
#include "platform/keyboard_buffer.h"

namespace quire::platform::terminal {

// What one read of the terminal gave: a character, or the code of a key
// recognised by its sequence.
struct TerminalInput {
  enum class Kind : uint8_t { kCharacter, kKeyCode };
  Kind kind = Kind::kCharacter;
  uint32_t value = 0;  // a Unicode code point, or a key code

  static TerminalInput Character(char32_t c) { return {Kind::kCharacter, c}; }
  static TerminalInput KeyCode(int code) { return {Kind::kKeyCode, static_cast<uint32_t>(code)}; }
  bool operator==(const TerminalInput&) const = default;
};

// The PC key of each key code this terminal has.
using KeyCodeMap = std::unordered_map<int, PcKey>;

struct DecodedInput {
  std::optional<PcKey> key;      // nothing for input the PC keyboard has no key for
  bool breakRequested = false;   // Ctrl-C
  bool repaint = false;          // Ctrl-L: the whole screen again
  bool suspend = false;          // Ctrl-Z: the job stops until the shell resumes it
  bool usedLookahead = false;    // the input after an Esc was part of this key
  bool unshowable = false;       // a character the book's code page has no byte for
};

// Turns terminal input into PC keys. Alt keys arrive as Esc and the key: the
// caller reads once more, without waiting, after an Esc and passes what came;
// when that was no part of an Alt key it is decoded on its own next.
class KeyDecoder {
 public:
  // Typed characters become their bytes in the code page.
  explicit KeyDecoder(KeyCodeMap keyCodes, const codepage::CodePage& codePage = codepage::DefaultCodePage())
      : keyCodes_(std::move(keyCodes)), codePage_(codePage) {}

  static bool IsEscape(TerminalInput input) {
    return input == TerminalInput::Character(27);
  }

  DecodedInput Decode(TerminalInput input, std::optional<TerminalInput> afterEscape = {}) const;

 private:
  std::optional<PcKey> KeyOf(TerminalInput input) const;

  KeyCodeMap keyCodes_;
  const codepage::CodePage& codePage_;
};

}  // namespace quire::platform::terminal
