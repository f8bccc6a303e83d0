#pragma once
#include <string>
#include <string_view>

namespace quire::host {

// Text as it may safely reach a terminal, for every name and message the
// programs show: each control character but the line end (C0, DEL, C1),
// each format character that could hide text or turn it around (U+200B..
// U+200F, U+202A..U+202E, U+2066..U+2069 and the like) and each byte that
// is not well-formed UTF-8 is shown escaped, a byte as \033 and a
// character as \u202E, so that no name can set the terminal's title, move
// its cursor or disguise itself.
std::string VisibleText(std::string_view text);

}  // namespace quire::host
