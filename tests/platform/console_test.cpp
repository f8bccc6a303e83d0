/*
 * Checks the console's window, cursor, keyboard and delay against a headless front end. Keys and
 * breaks are queued on the front end before the call that reads them, and it records bells,
 * presents and output for the checks afterwards. Cells are checked by screen position counted from
 * 1, while the console's own positions count from its window's corner.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_front_end.h"
#include "platform/headless/screen_snapshot.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace quire::testing {
namespace {

using platform::headless::AttrAt;
using platform::headless::CellText;
namespace keys = platform::pc_keys;

// Member order matters: machine is built on front, and con refers into the finished machine.
struct ConsoleFixture {
  ConsoleFixture() : machine(front, {}) {}
  platform::headless::HeadlessFrontEnd front;
  platform::Machine machine;
  platform::Console& con = machine.Con();
};

TEST(Console, WindowedRowInsertAndDeleteSpareTheRowsOutside) {
  ConsoleFixture f;
  for (int row = 1; row <= 25; ++row) {
    f.con.GotoXY(1, row);
    f.con.Write(std::string(1, static_cast<char>('A' + row - 1)), platform::Console::kNormalAttr);
  }
  f.con.SetWindow(1, 2, 80, 24);
  f.con.GotoXY(1, 1);
  // Window row 1 is screen row 2, so rows 3 to 24 move up one: C lands on 2, X on 23, and row 24
  // is blanked in 0x1F.
  f.con.DelLine(0x1F);
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 1, 1), "A");
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 2, 1), "C");
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 23, 1), "X");
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 24, 1), " ");
  EXPECT_EQ(AttrAt(f.machine.Screen(), 1, 24), 0x1F);
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 25, 1), "Y");
  f.con.InsLine(0x4E);
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 2, 1), " ");
  EXPECT_EQ(AttrAt(f.machine.Screen(), 80, 2), 0x4E);
  EXPECT_EQ(AttrAt(f.machine.Screen(), 1, 3), platform::Console::kNormalAttr);
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 3, 1), "C");
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 24, 1), "X");
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 25, 1), "Y");
  f.con.WholeScreenWindow();
  EXPECT_EQ(f.con.WindowRows(), 25);
}

TEST(Console, CursorIsWindowRelativeAndIgnoresPlacesOutside) {
  ConsoleFixture f;
  f.con.GotoXY(10, 5);
  // A place outside is ignored whole: the valid row 1 here does not replace row 5.
  f.con.GotoXY(81, 1);
  f.con.GotoXY(1, 26);
  EXPECT_EQ(f.con.WhereX(), 10);
  EXPECT_EQ(f.con.WhereY(), 5);
  f.con.SetWindow(1, 2, 80, 24);
  EXPECT_EQ(f.con.WhereY(), 1);
  // The video row counts from 0, so 1 is screen row 2, the window's first.
  EXPECT_EQ(f.machine.Video().CursorRow(), 1);
}

TEST(Console, WriteWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  ConsoleFixture f;
  f.con.GotoXY(1, 1);
  f.con.Write("top", 0x1E);
  f.con.GotoXY(79, 25);
  // x and y fill columns 79 and 80; z then needs a new row, which scrolls the screen and leaves
  // the cursor at column 2.
  f.con.Write("xyz", 0x2F);
  EXPECT_EQ(CellText(f.machine.Screen(), 79, 24, 2), "xy");  // scrolled up one row
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 25, 2), "z ");
  // The row the scroll brings in is blanked in the writer's attribute.
  EXPECT_EQ(AttrAt(f.machine.Screen(), 1, 25), 0x2F);
  EXPECT_EQ(AttrAt(f.machine.Screen(), 2, 25), 0x2F);
  // Row 2, now on top, was never written, so its cells hold zero bytes and not spaces.
  EXPECT_EQ(CellText(f.machine.Screen(), 1, 1, 3), std::string(3, '\0'));  // "top" scrolled away
  EXPECT_EQ(f.con.WhereX(), 2);
  f.con.Write("\a", platform::Console::kNormalAttr);
  EXPECT_EQ(f.front.Bells(), 1);
}

TEST(Console, ExtendedKeyReadsAsZeroThenItsScanCode) {
  ConsoleFixture f;
  f.front.Type({keys::Extended(keys::kUp), keys::Plain('H')});
  EXPECT_TRUE(f.con.KeyPressed());
  EXPECT_EQ(f.con.ReadKey(), 0);
  EXPECT_TRUE(f.con.KeyPressed());
  // Up's scan code and the letter H are both 72; only the zero before it tells them apart.
  EXPECT_EQ(f.con.ReadKey(), 72);
  EXPECT_EQ(f.con.ReadKey(), 'H');
  EXPECT_FALSE(f.con.KeyPressed());
}

TEST(Console, BreakEmptiesTheKeysRestoresTheTerminalAndEnds) {
  ConsoleFixture f;
  f.front.ThenBreak();
  // Queued behind the break, this key must not survive it.
  f.front.Type(keys::Plain('x'));
  int code = 0;
  try {
    f.con.ReadKey();
  } catch (const platform::ProgramEnd& end) {
    code = end.exitCode;
  }
  EXPECT_EQ(code, platform::kBreakExitCode);
  EXPECT_EQ(f.front.StandardOutput(), "^C\n");
  EXPECT_EQ(f.front.Restores(), 1);
  EXPECT_TRUE(f.machine.Keys().Empty());
}

TEST(Console, DelayPresentsThenWaitsWithoutTakingTime) {
  ConsoleFixture f;
  f.con.Delay(1500);
  EXPECT_EQ(f.front.Clock(), 1500u);
  EXPECT_EQ(f.front.Presents(), 1);
}

TEST(VideoBios, ModeSwitchGivesEightyByTwentyFive) {
  platform::headless::HeadlessFrontEnd front({0x12, 30, 0x7});
  platform::Machine machine(front, {});
  // The window takes its height from the front end's starting screen.
  EXPECT_EQ(machine.Con().WindowRows(), 30);
  machine.Con().TextMode3();
  EXPECT_EQ(machine.Video().Mode(), 3);
  EXPECT_EQ(machine.Con().WindowRows(), 25);
}

}  // namespace
}  // namespace quire::testing
