#include "platform/terminal/key_decoder.h"

#include "platform/pc_keys.h"

namespace quire::platform::terminal {
namespace {

constexpr char32_t kCtrlC = 3;
constexpr char32_t kCtrlL = 12;
constexpr char32_t kCtrlZ = 26;

// The Alt form of a key as the PC keyboard gives it: the extended codes of
// Alt with a letter, a digit, minus, equals or F1..F10, and Alt-Space as a
// plain blank. Alt with any other key gives the PC nothing.
std::optional<PcKey> AltOf(PcKey key) {
  if (key.character != 0) {
    const char c = static_cast<char>(key.character);
    if (const uint8_t scan = pc_keys::LetterScanCode(c); scan != 0) return pc_keys::Extended(scan);
    if (c == '0') return pc_keys::Extended(pc_keys::kAlt1 + 9);
    if (c >= '1' && c <= '9') return pc_keys::Extended(static_cast<uint8_t>(pc_keys::kAlt1 + (c - '1')));
    if (c == '-') return pc_keys::Extended(pc_keys::kAltMinus);
    if (c == '=') return pc_keys::Extended(pc_keys::kAltEquals);
    if (c == ' ') return key;
    return std::nullopt;
  }
  if (key.scanCode >= pc_keys::kF1 && key.scanCode < pc_keys::kF1 + 10) {
    return pc_keys::Extended(static_cast<uint8_t>(key.scanCode - pc_keys::kF1 + pc_keys::kAltF1));
  }
  return std::nullopt;
}

}  // namespace

std::optional<PcKey> KeyDecoder::KeyOf(TerminalInput input) const {
  if (input.kind == TerminalInput::Kind::kKeyCode) {
    auto found = keyCodes_.find(static_cast<int>(input.value));
    if (found == keyCodes_.end()) return std::nullopt;
    return found->second;
  }
  switch (input.value) {
    case 0:  // would read as the first half of an extended key
      return std::nullopt;
    case 10:
    case 13:
      return pc_keys::Plain(pc_keys::kEnter);
    case 8:
    case 127:
      return pc_keys::Plain(pc_keys::kBackspace);
    default:
      break;
  }
  if (input.value < 128) return pc_keys::Plain(static_cast<uint8_t>(input.value));
  std::optional<uint8_t> byte = codePage_.FromUnicode(input.value);
  if (!byte) return std::nullopt;
  return pc_keys::Plain(*byte);
}

DecodedInput KeyDecoder::Decode(TerminalInput input, std::optional<TerminalInput> afterEscape) const {
  DecodedInput decoded;
  if (input == TerminalInput::Character(kCtrlC)) {
    decoded.breakRequested = true;
    return decoded;
  }
  // The terminal's own keys, never the reader's.
  if (input == TerminalInput::Character(kCtrlL)) {
    decoded.repaint = true;
    return decoded;
  }
  if (input == TerminalInput::Character(kCtrlZ)) {
    decoded.suspend = true;
    return decoded;
  }
  // Esc and whatever came with it within the Esc delay are one Alt key,
  // given as the PC gives it or not at all; only Ctrl-C keeps its break.
  if (IsEscape(input) && afterEscape && *afterEscape != TerminalInput::Character(kCtrlC)) {
    const std::optional<PcKey> next = KeyOf(*afterEscape);
    decoded.key = next ? AltOf(*next) : std::nullopt;
    decoded.usedLookahead = true;
    return decoded;
  }
  decoded.key = KeyOf(input);
  decoded.unshowable = !decoded.key && input.kind == TerminalInput::Kind::kCharacter && input.value >= 128;
  return decoded;
}

}  // namespace quire::platform::terminal
