/*
 * Replaces one byte by text that can be longer, a CR giving two bytes and a tab eight; box
 * junctions such as 197 stay as they are.
 */
#include "output/print_characters.h"

#include "book/image_layout.h"

namespace quire::output {

std::string PrintedCharacter(uint8_t c) {
  switch (c) {
    case book::layout::kCarriageReturn: return "\r\n";
    case book::layout::kTab: return std::string(8, ' ');
    case 179: case 186: return "|";
    case 196: case 205: return "-";
    case 187: case 188: case 191: case 192: case 200: case 201: case 217: case 218: return " ";
    default: return std::string(1, static_cast<char>(c));
  }
}

}  // namespace quire::output
