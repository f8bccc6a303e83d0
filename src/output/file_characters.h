#pragma once
#include <cstdint>

namespace quire::output {

// What a sent file receives for one character of a line decoded for output
// (the hidden mark already left out): the emphasis codes become "<" where
// emphasis begins and ">" where it ends, every other byte goes unchanged.
uint8_t FileCharacter(uint8_t c);

}  // namespace quire::output
