/*
 * Splits text-mode attribute bytes into foreground, background and blink, and compares each part
 * with a table.
 */
#include "platform/text_colours.h"

#include <gtest/gtest.h>

namespace quire::testing {
namespace {

TEST(ColoursOfAttribute, BitSevenBlinksOrBrightensTheBackground) {
  struct Case {
    uint8_t attribute;
    bool blinkEnabled;
    int foreground, background;
    bool blink;
  };
  // 0x9E has halves 9 and 14: with blinking on, bit 7 is the flag, leaving background 1; with it
  // off, background is 9.
  const Case cases[] = {
      {0x07, true, 7, 0, false},  {0x07, false, 7, 0, false}, {0x1F, true, 15, 1, false},
      {0x9E, true, 14, 1, true},  {0x9E, false, 14, 9, false}, {0xF0, true, 0, 7, true},
      {0xF0, false, 0, 15, false}, {0x7F, false, 15, 7, false},
  };
  for (const Case& c : cases) {
    const platform::AttributeColours colours = platform::ColoursOfAttribute(c.attribute, c.blinkEnabled);
    // Without int{} the byte would print as a character.
    EXPECT_EQ(colours.foreground, c.foreground) << int{c.attribute} << " " << c.blinkEnabled;
    EXPECT_EQ(colours.background, c.background) << int{c.attribute} << " " << c.blinkEnabled;
    EXPECT_EQ(colours.blink, c.blink) << int{c.attribute} << " " << c.blinkEnabled;
  }
}

}  // namespace
}  // namespace quire::testing
