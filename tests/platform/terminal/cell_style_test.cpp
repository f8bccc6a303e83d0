/*
 * Checks how a PC text attribute byte ends up as colours a terminal can show. StyleForAttribute
 * splits the byte into colours and flags for the given depth, PairNumber turns the style into a
 * pair number, and ColoursOfPair must lead back from that number to the colours TerminalColour
 * gives. Tables fix single cases, and sweeps over the 256 attributes check that text stays visible
 * and that pairs do not collide.
 */
#include "platform/terminal/cell_style.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/terminal/pc_colours.h"

namespace quire::platform::terminal {
namespace {

TEST(PcColours, AnsiColoursKeepTheNamesInAnsiOrder) {
  // PC: black, blue, green, cyan, red, magenta, brown, light grey, then bright.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // The PC keeps blue in bit 0 and red in bit 2, ANSI the other way round, so those two bits swap
  // and the bright bit stays: 6 (110) becomes 3 (011), and 14 becomes 11.
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColour(pc), ansi[pc]) << "PC colour " << pc;
}

TEST(PcColours, The256ColourPaletteGivesTheNearestShade) {
  struct Case {
    const char* name;
    int pc;
    int palette;
    Rgb shade;
  };
  // Palette numbers 16 to 231 are a cube, 16 + 36 * red + 6 * green + blue, with levels 00, 5F,
  // 87, AF, D7 and FF. Brown has levels 3, 1 and 0, so 16 + 108 + 6 = 130. The greys from 232 on
  // are 8 + 10 * n: 248 is n = 16, which gives 168, or A8.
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

TEST(CellStyle, AttributesOnEachDepth) {
  struct Case {
    const char* name;
    uint8_t attribute;
    ColourDepth depth;
    bool blinkEnabled;
    CellStyle style;  // foreground, background, bold, reverse, underline, blink
  };
  using enum ColourDepth;
  // The low four bits are the foreground and the high four the background; with blinking enabled
  // bit 7 leaves the background and sets the blink flag, so 0x9E is 14 on 9 or a blinking 14 on 1.
  // On eight colours a bright foreground turns bold and a bright background loses its bright bit.
  // When that makes two different colours meet without bold, as 0xC4 does with 4 on 4, the
  // background changes, here to 7.
  const Case cases[] = {
      {"light grey on black", 0x07, kSixteen, false, {7, 0, false, false, false, false}},
      {"white on blue", 0x1F, kSixteen, false, {15, 1, false, false, false, false}},
      {"yellow on brown", 0x6E, kSixteen, false, {14, 6, false, false, false, false}},
      {"bright background on 16", 0x9E, kSixteen, false, {14, 9, false, false, false, false}},
      {"white background on 16", 0xF0, kSixteen, false, {0, 15, false, false, false, false}},
      {"bit 7 blinks when enabled", 0x9E, kSixteen, true, {14, 1, false, false, false, true}},
      {"bright background on 256", 0x8F, kPalette256, false, {15, 8, false, false, false, false}},
      {"blue on 256 not underlined", 0x01, kPalette256, false, {1, 0, false, false, false, false}},
      {"bright foreground bold on 8", 0x1F, kEight, false, {7, 1, true, false, false, false}},
      {"dark grey is bold black on 8", 0x08, kEight, false, {0, 0, true, false, false, false}},
      {"dark grey on blue is bold black on 8", 0x18, kEight, false, {0, 1, true, false, false, false}},
      {"black on dark grey: the ground gives way on 8", 0x80, kEight, false, {0, 7, false, false, false, false}},
      {"light grey on dark grey on 8", 0x87, kEight, false, {7, 0, false, false, false, false}},
      {"red on light red on 8", 0xC4, kEight, false, {4, 7, false, false, false, false}},
      {"light blue on blue stays bold on 8", 0x19, kEight, false, {1, 1, true, false, false, false}},
      {"black on light blue keeps blue on 8", 0x90, kEight, false, {0, 1, false, false, false, false}},
      {"the same colour twice stays as the PC shows it", 0x11, kEight, false, {1, 1, false, false, false, false}},
      {"bright background folds on 8", 0x9E, kEight, false, {6, 1, true, false, false, false}},
      {"blink on 8", 0xCA, kEight, true, {2, 4, true, false, false, true}},
      {"mono plain", 0x07, kMonochrome, false, {7, 0, false, false, false, false}},
      {"mono bright", 0x0F, kMonochrome, false, {7, 0, true, false, false, false}},
      {"mono light grey background reverses", 0x70, kMonochrome, false, {7, 0, false, true, false, false}},
      {"mono bright on light grey", 0x7F, kMonochrome, false, {7, 0, true, true, false, false}},
      {"mono blue background does not reverse", 0x1E, kMonochrome, false, {7, 0, true, false, false, false}},
      {"mono foreground 1 on black underlines", 0x01, kMonochrome, false, {7, 0, false, false, true, false}},
      {"mono bright underline", 0x09, kMonochrome, false, {7, 0, true, false, true, false}},
      {"mono foreground 1 on blue plain", 0x11, kMonochrome, false, {7, 0, false, false, false, false}},
      {"mono foreground 1 on light grey reverses", 0x71, kMonochrome, false, {7, 0, false, true, false, false}},
      {"mono blink", 0x87, kMonochrome, true, {7, 0, false, false, false, true}},
      {"mono blinking underline", 0x81, kMonochrome, true, {7, 0, false, false, true, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StyleForAttribute(c.attribute, c.depth, c.blinkEnabled), c.style) << c.name;
  }
}

// No text the PC shows becomes invisible where the terminal has fewer
// colours: on eight colours the folded colours never meet unless the text
// is bold, which shows it bright; without colours
// every cell keeps the terminal's own, reversed or not.
TEST(CellStyle, FoldedColoursNeverHideText) {
  for (bool blinkEnabled : {false, true}) {
    for (int a = 0; a < 256; ++a) {
      const auto attribute = static_cast<uint8_t>(a);
      // Sixteen colours lose nothing, so this style tells whether the PC itself shows the text.
      // Where its colours are equal, as for 0x11, the eight-colour check is skipped. The sweep
      // also takes in 0xF7, 7 on 15, where a background of 7 would not do.
      const CellStyle full = StyleForAttribute(attribute, ColourDepth::kSixteen, blinkEnabled);
      const CellStyle eight = StyleForAttribute(attribute, ColourDepth::kEight, blinkEnabled);
      if (full.foreground != full.background) {
        EXPECT_TRUE(eight.foreground != eight.background || eight.bold) << "attribute " << a << " blink " << blinkEnabled;
      }
      const CellStyle mono = StyleForAttribute(attribute, ColourDepth::kMonochrome, blinkEnabled);
      EXPECT_EQ(mono.foreground, 7) << a;
      EXPECT_EQ(mono.background, 0) << a;
    }
  }
}

TEST(CellStyle, EveryColourCombinationHasItsOwnPair) {
  struct Case {
    ColourDepth depth;
    int combinations;
    int lightGreyOnBlackPair;
    int firstPair;
  };
  // On the 256-colour depth a pair is 1 + foreground * 16 + background, which leaves pair 0
  // unused: light grey on black is 113. Eight colours give 8 * 8 = 64 combinations.
  const Case cases[] = {{ColourDepth::kEight, 64, 0, 0},
                        {ColourDepth::kSixteen, 256, 0, 0},
                        {ColourDepth::kPalette256, 256, 1 + 7 * 16, 1}};
  for (const Case& c : cases) {
    std::map<int, PairColours> pairs;
    for (int attribute = 0; attribute < 256; ++attribute) {
      const CellStyle style = StyleForAttribute(static_cast<uint8_t>(attribute), c.depth, false);
      const int pair = PairNumber(style, c.depth);
      EXPECT_GE(pair, c.firstPair) << "attribute " << attribute;
      EXPECT_LT(pair, PairCount(c.depth)) << "attribute " << attribute;
      const PairColours colours{TerminalColour(style.foreground, c.depth),
                                TerminalColour(style.background, c.depth)};
      EXPECT_EQ(ColoursOfPair(pair, c.depth), colours) << "attribute " << attribute;
      // emplace keeps an entry that is already there, so known points at the first colours seen
      // for this pair and the next line compares later attributes with them. On eight colours 0x07
      // and 0x0F share a pair, as they differ in bold alone.
      auto [known, added] = pairs.emplace(pair, colours);
      EXPECT_EQ(known->second, colours) << "pair " << pair << " has two combinations";
    }
    EXPECT_EQ(static_cast<int>(pairs.size()), c.combinations);
    EXPECT_EQ(PairNumber(StyleForAttribute(0x07, c.depth, false), c.depth), c.lightGreyOnBlackPair);
  }
  EXPECT_EQ(ColoursOfPair(1 + 14 * 16 + 6, ColourDepth::kPalette256), (PairColours{227, 130}))
      << "yellow on brown";
  // Without colours the reverse flag carries the light grey background, so the style keeps 7 on 0
  // and needs no pair of its own.
  EXPECT_EQ(PairNumber(StyleForAttribute(0x70, ColourDepth::kMonochrome, false),
                       ColourDepth::kMonochrome),
            0);
}

}  // namespace
}  // namespace quire::platform::terminal
