#pragma once
#include <cstdint>
#include <optional>

namespace quire::output {

// What a sent file receives for one character of a decoded line: the
// emphasis codes become "<" where emphasis begins and ">" where it ends,
// the hidden mark is left out, every other byte goes unchanged.
std::optional<uint8_t> FileCharacter(uint8_t c);

}  // namespace quire::output
