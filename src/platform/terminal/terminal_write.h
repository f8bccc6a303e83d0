#pragma once
#include <string_view>

namespace quire::platform::terminal {

// Writes all of the text to the terminal, going on after short writes and
// interrupted calls (a break signal included: what restores the terminal
// must arrive); stops at an error such as a terminal that has gone.
void WriteToTerminal(int fd, std::string_view text);

}  // namespace quire::platform::terminal
