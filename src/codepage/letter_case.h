#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Upper case as the reader knows it: a..z become A..Z and every other byte
// stays as it is, the accented letters of the upper half included. Every
// comparison that ignores case (keys, search, chapter names) goes through
// here, so that a table per code page can take the rule's place.
namespace quire::codepage {

constexpr uint8_t UpperCase(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - ('a' - 'A')) : c; }
constexpr char UpperCase(char c) { return static_cast<char>(UpperCase(static_cast<uint8_t>(c))); }

void UpperCaseInPlace(std::string& text);
std::string UpperCaseString(std::string_view text);

}  // namespace quire::codepage
