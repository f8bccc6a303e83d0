/*
 * Checks how PC text attributes become terminal styles and colour pairs. One table gives expected
 * styles for sixteen colours, eight colours and monochrome. The last test runs all 256 attributes
 * through StyleForAttribute and PairNumber, then back through ColoursOfPair.
 */
#include "platform/terminal/cell_style.h"

#include <gtest/gtest.h>

#include <set>

namespace quire::platform::terminal {
namespace {

TEST(CellStyle, PcColoursMapToAnsiOrder) {
  // PC: black, blue, green, cyan, red, magenta, brown, light grey, then bright.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColour(pc), ansi[pc]) << "PC colour " << pc;
}

TEST(CellStyle, AttributesOnEachDepth) {
  struct Case {
    const char* name;
    uint8_t attribute;
    ColourDepth depth;
    bool blinkEnabled;
    CellStyle style;
  };
  using enum ColourDepth;
  // The style fields are foreground, background, bold, reverse and blink. For 0x9E the low digit
  // 14 gives foreground 11, and the high digit 9 gives background 12; with blinking enabled, bit 7
  // leaves the background, so 1 gives 4.
  const Case cases[] = {
      {"light grey on black", 0x07, kSixteen, false, {7, 0, false, false, false}},
      {"white on blue", 0x1F, kSixteen, false, {15, 4, false, false, false}},
      {"cyan on red", 0x43, kSixteen, false, {6, 1, false, false, false}},
      {"yellow on brown", 0x6E, kSixteen, false, {11, 3, false, false, false}},
      {"bright background on 16", 0x9E, kSixteen, false, {11, 12, false, false, false}},
      {"bright grey background", 0xF0, kSixteen, false, {0, 15, false, false, false}},
      {"bit 7 blinks when enabled", 0x9E, kSixteen, true, {11, 4, false, false, true}},
      {"bright foreground bold on 8", 0x1F, kEight, false, {7, 4, true, false, false}},
      {"dark grey bold black on 8", 0x08, kEight, false, {0, 0, true, false, false}},
      {"bright background folds on 8", 0x9E, kEight, false, {3, 4, true, false, false}},
      {"blink on 8", 0xCA, kEight, true, {2, 1, true, false, true}},
      {"mono plain", 0x07, kMonochrome, false, {0, 0, false, false, false}},
      {"mono bright", 0x0F, kMonochrome, false, {0, 0, true, false, false}},
      {"mono reverse", 0x70, kMonochrome, false, {0, 0, false, true, false}},
      {"mono any background reverses", 0x1E, kMonochrome, false, {0, 0, true, true, false}},
      {"mono bright black background", 0x87, kMonochrome, false, {0, 0, false, false, false}},
      {"mono blink", 0x87, kMonochrome, true, {0, 0, false, false, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StyleForAttribute(c.attribute, c.depth, c.blinkEnabled), c.style) << c.name;
  }
}

TEST(CellStyle, EveryColourCombinationHasItsOwnPair) {
  for (ColourDepth depth : {ColourDepth::kSixteen, ColourDepth::kEight}) {
    std::set<int> pairs;
    // The counter is an int because a uint8_t would wrap before reaching 256.
    for (int attribute = 0; attribute < 256; ++attribute) {
      const CellStyle style = StyleForAttribute(static_cast<uint8_t>(attribute), depth, false);
      const int pair = PairNumber(style, depth);
      EXPECT_GE(pair, 0);
      EXPECT_LT(pair, PairCount(depth));
      EXPECT_EQ(ColoursOfPair(pair, depth), (PairColours{style.foreground, style.background}))
          << "attribute " << attribute;
      // Both colours are below 16, so the sum keeps all three numbers apart and dividing by 256
      // gives the pair back. A pair seen with two colour sets would leave two entries and fail the
      // insertion below.
      pairs.insert(pair * 256 + style.foreground * 16 + style.background);
    }
    // Each pair number comes with exactly one foreground and background.
    std::set<int> numbers;
    for (int entry : pairs) EXPECT_TRUE(numbers.insert(entry / 256).second) << "pair " << entry / 256;
    // Eight colours give 8 * 8 = 64 pairs, as bold is not part of a pair.
    EXPECT_EQ(static_cast<int>(numbers.size()), depth == ColourDepth::kSixteen ? 256 : 64);
  }
  EXPECT_EQ(PairNumber({7, 0}, ColourDepth::kSixteen), 0);
  EXPECT_EQ(PairNumber({7, 0}, ColourDepth::kEight), 0);
}

}  // namespace
}  // namespace quire::platform::terminal
