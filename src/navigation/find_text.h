#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quire::navigation {

// How far the search can move on when the text character under the key's
// last position is c: the key's length for a character the key does not
// hold before its last position, else the distance from the rightmost such
// occurrence to the end. The key's last character has 0, which calls for a
// full comparison. Built once per key (at most 80 characters), used for
// every line.
class SkipTable {
 public:
  explicit SkipTable(std::string_view key = {});
  uint8_t operator[](uint8_t c) const { return skip_[c]; }

 private:
  std::array<uint8_t, 256> skip_{};
};

// The 1-based position of the leftmost occurrence of key in text, compared
// byte for byte; 0 when either is empty or key does not occur. Texts are
// plain lines, at most 255 characters, so the result fits 8 bits.
size_t FindText(std::string_view key, std::string_view text);
// The same with the key's table already built.
size_t FindText(std::string_view key, const SkipTable& skip, std::string_view text);

}  // namespace quire::navigation
