#pragma once
#include <span>
#include <string_view>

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

// Looks every key up in the current curses screen's terminal description and
// returns the curses code of each one the terminal has, with its PC key.
KeyCodeMap BuildKeyCodeMap();

}  // namespace quire::platform::terminal
