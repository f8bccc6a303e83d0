#include "codepage/cp437.h"
#include "codepage/code_page.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

namespace quire::codepage {
namespace {

TEST(Cp437, GlyphsThatTheReaderShows) {
  struct Case {
    uint8_t byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {0, 0x0020},   {1, 0x263A},   {2, 0x263B},   {7, 0x2022},   {10, 0x25D9},
      {13, 0x266A},  {16, 0x25BA},  {24, 0x2191},  {25, 0x2193},  {26, 0x2192},
      {27, 0x2190},  {31, 0x25BC},  {32, 0x0020},  {65, 0x0041},  {126, 0x007E},
      {127, 0x2302}, {128, 0x00C7}, {130, 0x00E9}, {158, 0x20A7}, {176, 0x2591},
      {178, 0x2593}, {179, 0x2502}, {186, 0x2551}, {187, 0x2557}, {191, 0x2510},
      {192, 0x2514}, {196, 0x2500}, {197, 0x253C}, {200, 0x255A}, {201, 0x2554},
      {205, 0x2550}, {206, 0x256C}, {217, 0x2518}, {218, 0x250C}, {219, 0x2588},
      {220, 0x2584}, {221, 0x258C}, {222, 0x2590}, {223, 0x2580}, {224, 0x03B1},
      {225, 0x00DF}, {230, 0x00B5}, {248, 0x00B0}, {254, 0x25A0}, {255, 0x00A0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << "byte " << int(c.byte);
  }
}

TEST(Cp437, EveryGlyphLeadsBackToItsByte) {
  for (int byte = 1; byte < 256; ++byte) {
    EXPECT_EQ(DefaultCodePage().FromUnicode(Cp437ToUnicode(static_cast<uint8_t>(byte))), byte) << "byte " << byte;
  }
  // Byte 0 shows as a blank, but a blank is byte 32, and U+0000 no character.
  EXPECT_EQ(DefaultCodePage().FromUnicode(0x0020), 32);
  EXPECT_EQ(DefaultCodePage().FromUnicode(0), std::nullopt);
  EXPECT_EQ(DefaultCodePage().FromUnicode(0x20AC), std::nullopt);  // the euro sign is not in the set
}

// A glyph of another width would push the rest of its row out of place.
TEST(Cp437, EveryGlyphTakesOneColumn) {
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(byte)))), 1)
        << "byte " << byte;
  }
  std::setlocale(LC_CTYPE, before.c_str());
}

}  // namespace
}  // namespace quire::codepage
