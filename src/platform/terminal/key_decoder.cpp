#include "platform/terminal/key_decoder.h"

#include "platform/pc_keys.h"

namespace quire::platform::terminal {
namespace {

constexpr char32_t kCtrlC = 3;
constexpr char32_t kCtrlL = 12;
constexpr char32_t kCtrlZ = 26;

// The Alt form of a key, for the keys the PC gives one: letters and F1..F10.
std::optional<PcKey> AltOf(PcKey key) {
  if (key.character != 0) {
    const uint8_t scan = pc_keys::LetterScanCode(static_cast<char>(key.character));
    if (scan != 0) return pc_keys::Extended(scan);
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
  if (IsEscape(input) && afterEscape) {
    std::optional<PcKey> next = KeyOf(*afterEscape);
    if (std::optional<PcKey> alt = next ? AltOf(*next) : std::nullopt) {
      decoded.key = alt;
      decoded.usedLookahead = true;
      return decoded;
    }
  }
  decoded.key = KeyOf(input);
  return decoded;
}

}  // namespace quire::platform::terminal
