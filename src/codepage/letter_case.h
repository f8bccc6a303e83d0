#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Upper case for keys and names: a..z become A..Z and every other byte stays
// as it is, whatever the book's code page. The command keys, the letters of
// the questions, the chapter names typed in the chapter menu and the name a
// range is sent to fold so; the search folds with the capitals of the
// book's code page instead (CodePage::UpperCase).
namespace quire::codepage {

constexpr uint8_t UpperCase(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - ('a' - 'A')) : c; }
constexpr char UpperCase(char c) { return static_cast<char>(UpperCase(static_cast<uint8_t>(c))); }

void UpperCaseInPlace(std::string& text);
std::string UpperCaseString(std::string_view text);

}  // namespace quire::codepage
