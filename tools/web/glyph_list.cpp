// quire-glyph-list: the code points of every glyph of every code page a
// book can use, once each, as the font subsetter reads them (one "U+XXXX"
// a line). The web build keeps only these glyphs of the font it embeds,
// so that a web book in any code page shows its letters in that font.
#include <cstdio>
#include <set>

#include "codepage/code_page.h"

int main() {
  std::set<char32_t> codePoints;
  for (const quire::codepage::CodePage* page : quire::codepage::AllCodePages()) {
    for (int byte = 0; byte < 256; ++byte) codePoints.insert(page->ToUnicode(static_cast<uint8_t>(byte)));
  }
  for (char32_t point : codePoints) std::printf("U+%04X\n", static_cast<unsigned>(point));
  return 0;
}
