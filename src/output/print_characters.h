#pragma once
#include <cstdint>
#include <string>

namespace quire::output {

// What the printer receives for one character that is not an attribute
// code, of a line decoded for output (the hidden mark already left out): a
// CR becomes a line end, a tab eight blanks, the single and double box
// lines "|" and "-" and their plain corners blanks; every other byte goes
// unchanged.
std::string PrintedCharacter(uint8_t c);

}  // namespace quire::output
