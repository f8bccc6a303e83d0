#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/front_end.h"

namespace quire::reader {

// One line of the reader's key help: the keys that do one thing, and what
// that is.
struct KeyHelpLine {
  std::string keys;       // "Home, Ctrl-PgUp"
  std::string_view does;  // "first page"
};

// The widest keys and does texts, so that two columns of the help fit the
// 80 columns of the screen.
inline constexpr size_t kKeyHelpKeysWidth = 15, kKeyHelpDoesWidth = 19;

// Every key of the command loop, from the very tables it dispatches from,
// then the mouse wheel, whose keys stand in for Up and Down, and the keys
// the front end answers itself (ownKeys): keys that do the same are joined
// on one line, in that order. Keys named in kept never reach the program
// and are left out.
std::vector<KeyHelpLine> KeyHelp(std::span<const platform::OwnKey> ownKeys,
                                 std::span<const std::string_view> kept = {});

// Whether the command loop does something for the extended key of this
// scan code (upper-cased as the loop reads it, so Alt-F1 stands for Up).
bool IsCommandScanCode(uint8_t scanCode);

}  // namespace quire::reader
