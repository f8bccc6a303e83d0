// Terminal input into PC keys, from any input. Byte 0 picks the way in:
//
// even: the rest are bytes the terminal sends, read from a pseudo-terminal
//   in raw mode (the terminal type in QUIRE_FUZZ_TERM, xterm-256color when
//   unset) by the key reader and its decoder, as the reader reads them;
// odd: the rest are records of five bytes (a kind byte, a 32-bit value)
//   that go to the decoder straight, each either a character or a key
//   code, with or without the input read after an Esc.
//
// Either way every key is a PC key the BIOS could report (a character, or
// an extended key's scan code, never both or neither), Ctrl-C is a break
// and no key (but inside a mouse report, whose bytes are no keys), Ctrl-L
// and Ctrl-Z are no keys, and plain text gives one key per byte.
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "fuzz_input.h"
#include "platform/pc_keys.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_reader.h"
#include "platform/terminal/terminfo.h"

namespace {

using namespace quire;
using namespace platform::pc_keys;
using platform::KeyboardBuffer;
using platform::PcKey;
using platform::terminal::KeyDecoder;
using platform::terminal::TerminalInput;

constexpr size_t kMaxBytes = 1024;  // well inside what a terminal holds unread

void Require(bool condition) {
  if (!condition) std::abort();
}

// A PC key has a character, or is extended and has only a scan code.
bool IsPcKey(PcKey key) { return (key.character != 0) != (key.scanCode != 0); }

// One key reader for the run, on a pseudo-terminal whose other side the
// target writes into.
struct Terminal {
  int master = -1, terminal = -1;
  std::unique_ptr<platform::terminal::KeyReader> reader;

  Terminal() {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const char* type = std::getenv("QUIRE_FUZZ_TERM");
    setenv("TERM", type != nullptr ? type : "xterm-256color", 1);
    Require(openpty(&master, &terminal, nullptr, nullptr, nullptr) == 0);
    Require(fcntl(master, F_SETFL, O_NONBLOCK) == 0);
    termios raw{};
    Require(tcgetattr(terminal, &raw) == 0);
    cfmakeraw(&raw);
    Require(tcsetattr(terminal, TCSANOW, &raw) == 0);
    Require(platform::terminal::terminfo::Load(terminal));
    reader = std::make_unique<platform::terminal::KeyReader>(terminal, platform::terminal::BuildKeyTable());
  }

  void Send(std::span<const uint8_t> bytes) {
    Require(write(master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    // The terminal side gets the bytes a moment later; on a busy machine,
    // a long moment.
    for (int tries = 0; tries < 300000; ++tries) {
      int waiting = 0;
      if (ioctl(terminal, FIONREAD, &waiting) == 0 && static_cast<size_t>(waiting) >= bytes.size()) return;
      usleep(100);
    }
    std::abort();
  }

};

// What the bytes must give when they are only printable characters, Enter,
// Tab and Backspace. (Other control bytes may stand for a key the terminal
// description names, as Ctrl-Z is the suspend key of the Linux console.)
std::optional<std::vector<PcKey>> SimpleKeys(std::span<const uint8_t> bytes) {
  std::vector<PcKey> keys;
  for (uint8_t b : bytes) {
    const bool plain = (b >= 0x20 && b <= 0x7E) || b == 8 || b == 9 || b == 10 || b == 13 || b == 127;
    if (!plain) return std::nullopt;
    if (b == 10 || b == 13) {
      keys.push_back(Plain(kEnter));
    } else if (b == 8 || b == 127) {
      keys.push_back(Plain(kBackspace));
    } else {
      keys.push_back(Plain(b));
    }
  }
  return keys;
}

// Whether byte i may be one of the three bytes after Esc [ M, a mouse
// report's button and place, which may be any bytes and are no keys. Bytes
// that are no character, dropped on the way, may stand between the Esc and
// the [.
bool MayBeInMouseReport(std::span<const uint8_t> bytes, size_t i) {
  for (size_t back = 1; back <= 3 && back + 2 <= i; ++back) {
    size_t at = i - back;
    if (bytes[at] != 'M' || bytes[at - 1] != '[') continue;
    at -= 2;
    while (at > 0 && bytes[at] >= 0x80) --at;
    if (bytes[at] == 0x1b) return true;
  }
  return false;
}

void ThroughTheReader(std::span<const uint8_t> bytes) {
  static Terminal terminal;
  if (bytes.size() > kMaxBytes) bytes = bytes.first(kMaxBytes);
  terminal.Send(bytes);

  KeyboardBuffer buffer;
  bool sawBreak = false;
  // A break or Ctrl-Z stops the reading; the keys after it are read by the
  // next call.
  for (;;) {
    const auto outcome = terminal.reader->ReadAvailable(buffer);
    if (!outcome.breakRequested && !outcome.suspend) break;
    sawBreak = sawBreak || outcome.breakRequested;
  }
  std::vector<PcKey> keys;
  while (!buffer.Empty()) keys.push_back(buffer.Pop());

  // A Ctrl-C in a mouse report may be read as a break or not; any other is
  // a break.
  bool hasCtrlC = false, hasKeyCtrlC = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != 3) continue;
    hasCtrlC = true;
    hasKeyCtrlC = hasKeyCtrlC || !MayBeInMouseReport(bytes, i);
  }
  Require(!sawBreak || hasCtrlC);
  Require(sawBreak || !hasKeyCtrlC);
  Require(keys.size() <= bytes.size());
  for (PcKey key : keys) Require(IsPcKey(key));
  if (auto expected = SimpleKeys(bytes)) Require(keys == *expected);
}

TerminalInput InputOf(fuzz::FuzzInput& in, uint8_t kind) {
  const uint32_t value = static_cast<uint32_t>(in.Word()) | (static_cast<uint32_t>(in.Word()) << 16);
  // Small key codes are the ones the map names.
  if ((kind & 1) != 0) return TerminalInput::KeyCode(static_cast<int>((kind & 4) != 0 ? 256 + value % 512 : value));
  return TerminalInput::Character((kind & 8) != 0 ? value % 0x3000 : value);
}

void Straight(fuzz::FuzzInput& in) {
  static const KeyDecoder decoder([] {
    platform::terminal::KeyCodeMap map;
    const PcKey keys[] = {Extended(kUp), Extended(kPgDn), F(1),       F(10),          ShiftF(3),
                          Plain(kEnter), Plain(kBackspace), Extended(kCtrlPgUp), Extended(kShiftTab)};
    for (int i = 0; i < 300; ++i) map[256 + i] = keys[i % std::size(keys)];
    return map;
  }());
  while (!in.Empty()) {
    const uint8_t kind = in.Byte();
    const TerminalInput input = InputOf(in, kind);
    std::optional<TerminalInput> after;
    if ((kind & 2) != 0) after = InputOf(in, in.Byte());
    const auto decoded = decoder.Decode(input, after);
    const bool isCtrlC = input == TerminalInput::Character(3);
    Require(decoded.breakRequested == isCtrlC);
    if (isCtrlC) Require(!decoded.key);
    if (input == TerminalInput::Character(12) || input == TerminalInput::Character(26)) {
      Require(!decoded.key);
    }
    if (decoded.key) Require(IsPcKey(*decoded.key));
    // Esc with anything but Ctrl-C behind it is one Alt key, or nothing.
    const bool altKey = KeyDecoder::IsEscape(input) && after && *after != TerminalInput::Character(3);
    Require(decoded.usedLookahead == altKey);
    if (altKey && decoded.key) Require(*decoded.key != Plain(kEsc));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  if ((in.Byte() & 1) == 0) {
    ThroughTheReader(in.Rest());
  } else {
    Straight(in);
  }
  return 0;
}
