/*
 * Checks the text screen service by calling it on a headless machine and reading back screen
 * memory, the video state and a port. The fixture runs StartUp, which works out the display kind
 * from the facts given to the front end; blinking and cursor shapes then depend on that kind.
 * Screen memory is left as the machine starts it, so a zero byte marks a cell that nothing has
 * written.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_front_end.h"
#include "platform/headless/screen_snapshot.h"
#include "platform/machine.h"
#include "screen/keyboard.h"
#include "screen/text_screen.h"

namespace quire::testing {
namespace {

using platform::headless::AttrAt;
using platform::headless::CellText;
using screen::TextScreen;

struct ScreenFixture {
  explicit ScreenFixture(platform::DisplayFacts facts = {}) : front(facts), machine(front, {}), screen(machine) {
    screen.StartUp();
  }
  platform::headless::HeadlessFrontEnd front;
  platform::Machine machine;
  TextScreen screen;
};

TEST(TextScreen, MakeAttrNeitherMasksNorWidens) {
  struct Case {
    uint8_t fore, back, attr;
  };
  // The two halves are combined with OR, not added, and cut to a byte. For 20 on 1, 14h OR 10h
  // stays 14h where a sum would give 24h; for 7 on 16 the background is shifted out and 07h
  // remains.
  const Case cases[] = {{15, 1, 0x1F}, {7, 0, 0x07}, {3, 0, 0x03}, {15, 4, 0x4F},
                        {14, 9, 0x9E}, {20, 1, 0x14}, {7, 16, 0x07}};
  for (const Case& c : cases) {
    EXPECT_EQ(TextScreen::MakeAttr(c.fore, c.back), c.attr) << int(c.fore) << "," << int(c.back);
  }
}

TEST(TextScreen, PutStringRunsOnIntoTheNextRowAndLeavesTheCursor) {
  ScreenFixture f;
  // Columns 75 to 80 take six characters and the other four go on at column 1 of row 4.
  f.screen.PutString(75, 3, 0x4F, "0123456789");
  EXPECT_EQ(CellText(f.machine.Screen(), 75, 3, 6), "012345");
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 4, 4), "6789");
  EXPECT_EQ(AttrAt(f.machine.Screen(), 4, 4), 0x4F);
  EXPECT_EQ(AttrAt(f.machine.Screen(), 5, 4), 0x00);
  EXPECT_EQ(f.machine.Video().CursorColumn(), 0);
}

TEST(TextScreen, RunsCentringAndAreas) {
  EXPECT_EQ(TextScreen::CharRun(0, 'c'), "");
  EXPECT_EQ(TextScreen::CharRun(80, 'c').size(), 80u);
  // A length above 80 does not give a run of 80 but a single character.
  EXPECT_EQ(TextScreen::CharRun(81, 'c'), "c");
  EXPECT_EQ(TextScreen::RepeatChar('c', 200).size(), 200u);

  ScreenFixture f;
  // Twenty characters centred between 10 and 70 start at column 30, so 29 stays empty.
  f.screen.PutCentredColours(10, 70, 2, 15, 1, std::string(20, 'a'));
  EXPECT_EQ(CellText(f.machine.Screen(), 29, 2, 2), std::string("\0a", 2));
  // Text wider than the area starts at its left column. Of the 80 characters kept, 71 fill columns
  // 10 to 80 and 9 run on into row 4.
  f.screen.PutCentredColours(10, 70, 3, 15, 1, std::string(90, 'b'));
  EXPECT_EQ(CellText(f.machine.Screen(), 9, 3, 2), std::string("\0b", 2));
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 4, 10), std::string(9, 'b') + '\0');  // cut to 80
  f.screen.PutStringColours(1, 5, 7, 0, std::string(100, 'd'));
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 6, 21), std::string(21, '\0'));

  // The right edge is held to column 80; otherwise the area would run on into row 8.
  f.screen.ClearArea(70, 7, 120, 7, 7, 1);
  EXPECT_EQ(AttrAt(f.machine.Screen(), 80, 7), 0x17);
  EXPECT_EQ(AttrAt(f.machine.Screen(), 1, 8), 0x00);

  f.screen.FillArea(1, 1, 80, 25, 7, 0, ' ');
  for (int row = 1; row <= 25; ++row) {
    ASSERT_EQ(CellText(f.machine.Screen(), 1, row), std::string(80, ' '));
    ASSERT_EQ(AttrAt(f.machine.Screen(), 80, row), 0x07);
  }
}

TEST(TextScreen, StartUpFindsTheDisplayKind) {
  struct Case {
    const char* name;
    platform::DisplayFacts facts;
    uint16_t segment;
    bool colour;
  };
  const Case cases[] = {
      {"VGA colour", {3, 25, 0x7}, 0xB800, true},
      {"only the third probe answers", {3, 25, 0x4}, 0xB800, true},
      {"CGA: no probe answers", {3, 25, 0x0}, 0xB800, true},
      {"monochrome", {7, 25, 0x7}, 0xB000, false},
      {"monochrome without EGA", {7, 25, 0x0}, 0xB000, false},
  };
  for (const Case& c : cases) {
    ScreenFixture f(c.facts);
    EXPECT_EQ(f.screen.ScreenSegment, c.segment) << c.name;
    EXPECT_EQ(f.screen.IsColourScreen(), c.colour) << c.name;
    // Any one probe that answers is enough, whichever bit it is.
    EXPECT_EQ(f.screen.IsEgaVga(), c.facts.egaVgaProbes != 0) << c.name;
  }
}

TEST(TextScreen, BlinkSwitchFollowsTheAdapterKind) {
  ScreenFixture vga;
  vga.screen.SetBrightBackground(3);
  EXPECT_FALSE(vga.machine.Video().BlinkEnabled());
  vga.screen.RestoreBlink(3);
  EXPECT_TRUE(vga.machine.Video().BlinkEnabled());

  ScreenFixture cga({3, 25, 0x0});
  cga.screen.SetBrightBackground(2);
  // On this adapter blinking is bit 5 of the mode register at port 3D8h, so 29h becomes 09h and is
  // put back afterwards.
  EXPECT_EQ(cga.machine.PortIn(0x3D8), 0x09);
  EXPECT_FALSE(cga.machine.Video().BlinkEnabled());
  cga.screen.RestoreBlink(2);
  EXPECT_EQ(cga.machine.PortIn(0x3D8), 0x29);

  ScreenFixture mono({7, 25, 0x7});
  mono.screen.SetBrightBackground(1);
  // On a monochrome display the call leaves blinking on.
  EXPECT_TRUE(mono.machine.Video().BlinkEnabled());
}

TEST(TextScreen, CursorShapesByDisplay) {
  ScreenFixture colour;
  colour.screen.CursorHide();
  EXPECT_FALSE(colour.machine.Video().CursorVisible());
  colour.screen.CursorShow();
  EXPECT_EQ(colour.machine.Video().CursorStart(), 6);
  EXPECT_EQ(colour.machine.Video().CursorEnd(), 7);
  EXPECT_TRUE(colour.machine.Video().CursorVisible());

  ScreenFixture mono({7, 25, 0x7});
  mono.screen.CursorShow();
  EXPECT_EQ(mono.machine.Video().CursorStart(), 12);
  EXPECT_EQ(mono.machine.Video().CursorEnd(), 13);
}

}  // namespace
}  // namespace quire::testing
