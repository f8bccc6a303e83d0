// quire-glyph-list: the code points of the PC character set's 256 glyphs,
// as the font subsetter reads them (one "U+XXXX" a line). The web build
// keeps only these glyphs of the font it embeds.
#include <cstdio>

#include "codepage/cp437.h"

int main() {
  for (int byte = 0; byte < 256; ++byte) {
    std::printf("U+%04X\n", static_cast<unsigned>(quire::codepage::Cp437ToUnicode(static_cast<uint8_t>(byte))));
  }
  return 0;
}
