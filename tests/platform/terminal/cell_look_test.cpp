/*
 * Checks how a PC text attribute, one byte with the foreground in its low four bits and the
 * background above, becomes something a terminal can show. StyleForAttribute folds the byte to
 * what a colour depth offers, still in PC colour numbers; LookOfAttribute gives the terminal's
 * numbers, or a mark for its own colours. Two tests are tables of chosen attributes, and the one
 * between them sweeps all 256 bytes with blink on and off, so that folding is also held for bytes
 * no row names.
 */
#include "platform/terminal/cell_look.h"

#include <gtest/gtest.h>

namespace quire::platform::terminal {
namespace {

TEST(CellStyle, AttributesOnEachDepth) {
  struct Case {
    const char* name;
    uint8_t attribute;
    ColourDepth depth;
    // Decides what bit 7 of the attribute means. Off, it is the bright bit of the background, and
    // 0x9E is 14 on 9; on, it asks for blink, and 0x9E is 14 on 1.
    bool blinkEnabled;
    CellStyle style;  // foreground, background, bold, reverse, underline, blink
  };
  using enum ColourDepth;
  // On eight colours both halves lose their bright bit, and a bright foreground turns bold. Where
  // two different colours fall together without bold, the background is replaced: 0xC4, 4 on 12,
  // would be 4 on 4 and becomes 4 on 7. 0x19 also folds to 1 on 1, but bold tells it apart.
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
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int a = 0; a < 256; ++a) {
      const auto attribute = static_cast<uint8_t>(a);
      const CellStyle full = StyleForAttribute(attribute, ColourDepth::kSixteen, blinkEnabled);
      const CellStyle eight = StyleForAttribute(attribute, ColourDepth::kEight, blinkEnabled);
      // Text in the colour of its background is hidden on the PC too, so it is skipped. The blink
      // setting matters here: 0x80 is 0 on 8 without blink, but 0 on 0 with it.
      if (full.foreground != full.background) {
        // A replacement background fixed at 7 would fail here for 0xF7, as 7 on 15 folds to 7 on
        // 7.
        EXPECT_TRUE(eight.foreground != eight.background || eight.bold) << "attribute " << a << " blink " << blinkEnabled;
      }
      const CellStyle mono = StyleForAttribute(attribute, ColourDepth::kMonochrome, blinkEnabled);
      EXPECT_EQ(mono.foreground, 7) << a;
      EXPECT_EQ(mono.background, 0) << a;
    }
  }
}

// Light grey on black is the terminal's own colours where the colours are
// the ANSI ones; the palette has its own shades for it, as for the rest.
TEST(CellLook, LightGreyOnBlackIsTheTerminalsOwnButOnThePalette) {
  struct Case {
    const char* name;
    uint8_t attribute;
    ColourDepth depth;
    Look look;
  };
  using enum ColourDepth;
  constexpr int16_t kOwn = Look::kOwnColour;
  // The folded style decides: 0x0F is bold 7 on 0 on eight colours and keeps the terminal's own,
  // but on sixteen it is 15 on 0 and names both colours. Named colours are in ANSI order, so the
  // PC's blue 1 in 0x17 becomes 4.
  const Case cases[] = {
      {"plain on 8", 0x07, kEight, {kOwn, kOwn, 0}},
      {"plain on 16", 0x07, kSixteen, {kOwn, kOwn, 0}},
      {"plain on 256", 0x07, kPalette256, {248, 16, 0}},
      {"bright plain on 8: bold in own colours", 0x0F, kEight, {kOwn, kOwn, Look::kBold}},
      {"bright plain on 16", 0x0F, kSixteen, {15, 0, 0}},
      {"light grey on blue on 16", 0x17, kSixteen, {7, 4, 0}},
      {"black on light grey on 8", 0x70, kEight, {0, 7, 0}},
      {"mono reverse", 0x70, kMonochrome, {kOwn, kOwn, Look::kReverse}},
  };
  for (const Case& c : cases) EXPECT_EQ(LookOfAttribute(c.attribute, c.depth, false), c.look) << c.name;
}

}  // namespace
}  // namespace quire::platform::terminal
