#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard_buffer.h"
#include "platform/terminal/key_decoder.h"

namespace quire::platform::terminal {

// A key the terminal description names, by its terminfo capability.
struct CapabilityKey {
  const char* capability;
  PcKey key;
};

// How a terminal numbers its modified function keys.
enum class FunctionKeyScheme {
  kXterm,  // F13.. Shift-F1.., F25.. Ctrl-F1.., F49.. Alt-F1..
  kVt220,  // F11..F20 are Shift-F1..F10; Ctrl and Alt have no codes of their own
};

// The scheme of a terminal whose F13 key sends kf13 (empty when it has none):
// xterm-like entries encode the modifier as a parameter, ";2" for Shift.
FunctionKeyScheme SchemeOf(std::string_view kf13);

// The keys a terminal of that scheme names, with the PC key each stands for.
std::span<const CapabilityKey> CapabilityKeys(FunctionKeyScheme scheme);

// A key by the sequence a terminal sends for it.
struct SequenceKey {
  std::string sequence;
  PcKey key;
};

// Sequences that common terminals send whatever entry TERM names (Home and
// End in their several forms, modified keys as xterm and rxvt send them), so
// that a terminal whose entry does not match it still gets its keys.
const std::vector<SequenceKey>& CommonSequences();

// A key's sequence of bytes and the code the reader gives it.
struct KeySequence {
  std::string bytes;
  int code;
};

// The sequences the keys of a terminal send, and the PC key of each code.
struct KeyTable {
  static constexpr int kFirstCode = 0x200;  // above every character code that stands alone
  std::vector<KeySequence> sequences;
  KeyCodeMap codes;
};

// Every key the loaded terminal description names (those of one byte
// aside), and the common sequences it does not name and that clash with
// none it names.
KeyTable BuildKeyTable();

}  // namespace quire::platform::terminal
