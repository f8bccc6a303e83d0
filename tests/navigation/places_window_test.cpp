#include "navigation/places_window.h"

#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;

// "apple" on lines 5 (twice), 8 and 40..69: 32 lines, more than the window
// shows at once. Two chapters, so the first page comes after the menu.
struct Orchard {
  TestBook book{[] {
    std::vector<std::string> lines(100, "filler text");
    lines[4] = "an apple and an APPLE";
    lines[7] = "Apple pie";
    for (int n = 40; n <= 69; ++n) lines[n - 1] = "apple " + std::to_string(n);
    compiler::BookContents contents = PlainContents(lines);
    contents.chapterNames = {"Orchard", "Far Field"};
    contents.sectionStarts = {1, 50};
    return contents;
  }()};
  HeadlessReader r{book.Get()};

  Orchard() { r.Front.TypeText("\r"); }  // the chapter menu's first chapter
  // L for text; the pause lets the scan see no key, which it would drop.
  void List(std::string_view text) {
    r.Front.TypeText("l");
    r.Front.TypeText(text);
    r.Front.TypeText("\r");
    r.Front.Then([] {});
  }
  // The text of row's entry, from the window's text column.
  std::string Entry(int row) { return r.Text(9, row, 62); }
};

TEST(PlacesWindow, ListsEveryLineWithItsPlacesAndTheCount) {
  Orchard o;
  std::vector<std::string> rows;
  std::vector<uint8_t> attrs;
  o.List("apple");
  o.r.Front.Then([&] {
    rows = {o.r.Text(6, 4, 70), o.Entry(7), o.Entry(8), o.Entry(18)};
    for (const int column : {32, 33, 37, 38, 45, 46, 50, 51}) attrs.push_back(o.r.Attr(column, 7));
  });
  ASSERT_EQ(o.r.Run(), -1);
  EXPECT_NE(rows[0].find(" 32 lines "), std::string::npos) << rows[0];
  EXPECT_EQ(rows[1].rfind("    5  Orchard       an apple and an APPLE", 0), 0u) << rows[1];
  EXPECT_EQ(rows[2].rfind("    8  Orchard       Apple pie", 0), 0u) << rows[2];
  EXPECT_EQ(rows[3].rfind("   49  Orchard       apple 49", 0), 0u) << rows[3];
  // Both places of line 5 in the find's colours in the bar, the rest not.
  EXPECT_EQ(attrs, (std::vector<uint8_t>{0x70, 0x30, 0x30, 0x70, 0x70, 0x30, 0x30, 0x70}));
}

TEST(PlacesWindow, ScrollsPastItsHeight) {
  struct Case {
    const char* name;
    std::vector<platform::PcKey> moves;
    std::string firstRow, barRow;  // the line numbers on the first row and the bar's
  };
  const platform::PcKey down = keys::Extended(keys::kDown), up = keys::Extended(keys::kUp);
  const Case cases[] = {
      {"Up at the start stays", {up}, "    5", "    5"},
      {"twelve Downs scroll one", std::vector<platform::PcKey>(12, down), "    8", "   50"},
      {"PgDn", {keys::Extended(keys::kPgDn)}, "    8", "   50"},
      {"PgDn twice and PgUp", {keys::Extended(keys::kPgDn), keys::Extended(keys::kPgDn), keys::Extended(keys::kPgUp)},
       "   50", "   50"},
      {"End", {keys::Extended(keys::kEnd)}, "   58", "   69"},
      {"End and Down stays", {keys::Extended(keys::kEnd), down}, "   58", "   69"},
      {"End and Home", {keys::Extended(keys::kEnd), keys::Extended(keys::kHome)}, "    5", "    5"},
  };
  for (const Case& c : cases) {
    Orchard o;
    o.List("apple");
    for (const platform::PcKey key : c.moves) o.r.Front.Type(key);
    ASSERT_EQ(o.r.Run(), -1) << c.name;
    std::string bar;
    for (int row = 7; row <= 18; ++row) {
      if (o.r.Attr(9, row) == 0x70) bar = o.Entry(row).substr(0, 5);
    }
    EXPECT_EQ(o.Entry(7).substr(0, 5), c.firstRow) << c.name;
    EXPECT_EQ(bar, c.barRow) << c.name;
  }
}

TEST(PlacesWindow, EnterGoesThereAsSlashWouldAndMarksThePage) {
  Orchard o;
  o.List("apple");
  o.r.Front.Type(keys::Extended(keys::kDown));
  o.r.Front.TypeText("\r");  // line 8
  uint16_t top = 0;
  std::vector<uint8_t> attrs;
  o.r.Front.Then([&] {
    top = o.r.State().TopLine();
    attrs = {o.r.Attr(1, 9), o.r.Attr(4, 6), o.r.Attr(17, 6)};
  });
  o.r.Front.TypeText("n");  // / would go on to line 40
  ASSERT_EQ(o.r.Run(), -1);
  EXPECT_EQ(top, 1);
  EXPECT_EQ(attrs, (std::vector<uint8_t>{0x30, 0x3F, 0x3F}));
  EXPECT_EQ(o.r.Program.Here.HereText(), "apple");
  EXPECT_EQ(o.r.State().TopLine(), 30);
  EXPECT_EQ(o.r.Text(1, 12, 8), "apple 40");
}

TEST(PlacesWindow, EscGivesThePageBackAndNothingFoundSaysSo) {
  Orchard o;
  HeadlessReader::Snapshot before, after;
  o.r.Front.Then([&] { before = o.r.Take(); });
  o.List("apple");
  o.r.Front.Type(keys::Extended(keys::kPgDn));
  o.r.Front.TypeText("\x1b");
  o.r.Front.Then([&] { after = o.r.Take(); });
  std::vector<std::string> messages;
  o.r.Front.WatchSleeps([&](unsigned) { messages.push_back(o.r.Row(25)); });
  o.List("pear");
  ASSERT_EQ(o.r.Run(), -1);
  // The question moves the cursor; the window gives back every cell.
  EXPECT_EQ(after.cells, before.cells);
  EXPECT_EQ(after.topLine, before.topLine);
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.back().find("- Forward search unsuccessful -"), std::string::npos) << messages.back();
  EXPECT_EQ(o.r.Program.Windows.WindowCount(), 0);
}

}  // namespace
}  // namespace quire::testing
