/*
 * Pins both translations of the sixteen PC colours, to ANSI order and to the 256-colour palette,
 * the second also by the shade its entry stands for.
 */
#include "platform/terminal/pc_colours.h"

#include <gtest/gtest.h>

namespace quire::platform::terminal {
namespace {

TEST(PcColours, AnsiColoursKeepTheNamesInAnsiOrder) {
  // PC: black, blue, green, cyan, red, magenta, brown, light grey, then bright.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // Bits 0 and 2, blue and red on the PC, change places; green and the bright bit stay. So 1
  // becomes 4, 6 becomes 3 and 9 becomes 12.
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColour(pc), ansi[pc]) << "PC colour " << pc;
}

TEST(PcColours, The256ColourPaletteGivesTheNearestShade) {
  struct Case {
    const char* name;
    int pc;
    int palette;
    Rgb shade;
  };
  // Entries from 16 form a colour cube, 16 + 36r + 6g + b with steps 0 to 5: brown is 16 + 36*3 +
  // 6*1 = 130. The grey ramp starts at 232 with 8 + 10n, so 248 is 168, or 0xA8.
  const Case cases[] = {
      {"black", 0, 16, {0x00, 0x00, 0x00}},          {"blue", 1, 19, {0x00, 0x00, 0xAF}},
      {"green", 2, 34, {0x00, 0xAF, 0x00}},          {"cyan", 3, 37, {0x00, 0xAF, 0xAF}},
      {"red", 4, 124, {0xAF, 0x00, 0x00}},           {"magenta", 5, 127, {0xAF, 0x00, 0xAF}},
      {"brown, not yellow", 6, 130, {0xAF, 0x5F, 0x00}},
      {"light grey from the grey ramp", 7, 248, {0xA8, 0xA8, 0xA8}},
      {"dark grey from the grey ramp", 8, 240, {0x58, 0x58, 0x58}},
      {"light blue", 9, 63, {0x5F, 0x5F, 0xFF}},     {"light green", 10, 83, {0x5F, 0xFF, 0x5F}},
      {"light cyan", 11, 87, {0x5F, 0xFF, 0xFF}},    {"light red", 12, 203, {0xFF, 0x5F, 0x5F}},
      {"light magenta", 13, 207, {0xFF, 0x5F, 0xFF}}, {"yellow", 14, 227, {0xFF, 0xFF, 0x5F}},
      {"white", 15, 231, {0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaletteColour(c.pc), c.palette) << c.name;
    EXPECT_EQ(PaletteRgb(PaletteColour(c.pc)), c.shade) << c.name;
  }
}

}  // namespace
}  // namespace quire::platform::terminal
