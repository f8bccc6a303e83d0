/*
 * Runs the reader headless from start-up to exit and checks what the book's contents, the
 * command-line option and the video mode leave behind. A test builds a TestBook, hands it to a
 * HeadlessReader with optional video settings and arguments, and types its keys before calling
 * Run. After Run returns, the reader's state, the screen rows and the video settings are read
 * back.
 */
#include <gtest/gtest.h>

#include "support/headless_reader.h"

namespace quire::testing {
namespace {

// The scheme given here is the book's own, which a valid option replaces for the normal attribute.
compiler::BookContents Contents(uint8_t scheme = 0, int lines = 100) {
  compiler::BookContents contents = PlainContents(NumberedLines(lines));
  contents.colourScheme = scheme;
  return contents;
}

TEST(StartUp, ColourOptionPicksASchemeOrEndsWithTheMessage) {
  struct Case {
    std::vector<std::string> arguments;
    bool message;
    uint8_t normalAttr;
  };
  // "18" is the highest scheme taken and "19" the first refused. "256" would pass as scheme 0 if
  // it were cut to a byte before the range check. "0000007" must give 0x07, scheme 0's attribute,
  // and not the 0x0E of scheme 7.
  const Case cases[] = {
      {{}, false, 0x1F},                 // the book's scheme, 11
      {{"18"}, false, 0x6E},
      {{"0000007"}, false, 0x07},        // first six characters: 000000
      {{"5", "6"}, false, 0x1F},         // two arguments are ignored
      {{"19"}, true, 0},   {{"-1"}, true, 0}, {{"256"}, true, 0},
      {{"x"}, true, 0},    {{"1.5"}, true, 0}, {{""}, true, 0},
  };
  for (const Case& c : cases) {
    TestBook book(Contents(11));
    HeadlessReader r(book.Get(), {}, c.arguments);
    // Run does not return until the reader ends, so the key has to be waiting beforehand.
    r.Front.TypeText("q");
    EXPECT_EQ(r.Run(), 0) << ::testing::PrintToString(c.arguments);
    if (c.message) {
      EXPECT_EQ(r.Front.StandardOutput(), "\nValid colours 0..18\n") << ::testing::PrintToString(c.arguments);
      EXPECT_EQ(r.Front.Presents(), 0) << "the screen is never shown";
      EXPECT_TRUE(r.Machine.Video().BlinkEnabled());
    } else {
      EXPECT_EQ(r.Front.StandardOutput(), "");
      EXPECT_EQ(r.State().NormalAttr(), c.normalAttr) << ::testing::PrintToString(c.arguments);
    }
  }
}

TEST(StartUp, AttributesByDisplayAndBookScheme) {
  struct Case {
    const char* name;
    uint8_t mode;
    uint8_t bookScheme;
    std::vector<std::string> arguments;
    uint8_t normal, prompt, found, adapter;
  };
  // The option moves the normal attribute alone. Book scheme 12 with option 4 gives scheme 4's
  // normal 0x07, yet the prompt stays at 0x1F and does not become scheme 4's 0x0F.
  const Case cases[] = {
      {"colour, scheme 4", 3, 4, {}, 0x07, 0x0F, 0x30, 3},
      {"colour, scheme 7", 3, 7, {}, 0x0E, 0x0F, 0x30, 3},
      {"colour, scheme 7 with option 10", 3, 7, {"10"}, 0x1F, 0x0F, 0x30, 3},
      {"colour, scheme 12 with option 4", 3, 12, {"4"}, 0x07, 0x1F, 0x30, 3},
      {"mono ignores the book's scheme", 7, 12, {}, 0x07, 0x0F, 0x70, 1},
      {"mono applies the option", 7, 12, {"16"}, 0x5E, 0x0F, 0x70, 1},
  };
  for (const Case& c : cases) {
    TestBook book(Contents(c.bookScheme));
    HeadlessReader r(book.Get(), {c.mode, 25, 0x7}, c.arguments);
    // No key was typed, so the run ends with -1 and not with the 0 of a quit.
    EXPECT_EQ(r.Run(), -1) << c.name;
    EXPECT_EQ(r.State().NormalAttr(), c.normal) << c.name;
    EXPECT_EQ(r.State().PromptAttr(), c.prompt) << c.name;
    EXPECT_EQ(r.State().FoundAttr(), c.found) << c.name;
    EXPECT_EQ(r.State().AdapterKind(), c.adapter) << c.name;
  }
}

TEST(StartUp, ScreenRowsFollowTheTextModeAndGraphicsIsSwitchedToText) {
  struct Case {
    uint8_t mode, rows, probes;
    uint8_t screenRows, adapter;
  };
  // Mode 0x12 arrives with 30 rows but must end as mode 3 with 25. The last row differs from the
  // first in its probes alone, and that turns adapter 3 into 2.
  const Case cases[] = {{3, 25, 7, 25, 3}, {3, 43, 7, 43, 3}, {3, 50, 7, 50, 3}, {0x12, 30, 7, 25, 3}, {3, 25, 0, 25, 2}};
  for (const Case& c : cases) {
    TestBook book(Contents());
    HeadlessReader r(book.Get(), {c.mode, c.rows, c.probes});
    r.Run();
    EXPECT_EQ(r.State().ScreenRows(), c.screenRows) << int(c.mode) << "/" << int(c.rows);
    EXPECT_EQ(r.State().AdapterKind(), c.adapter);
    EXPECT_EQ(r.Machine.Video().Mode(), c.mode > 7 ? 3 : c.mode);
    EXPECT_EQ(r.Row(c.screenRows).substr(0, 4), " L: ");
  }
}

TEST(StartUp, ChapterNamesAreTrimmedAndPadded) {
  compiler::BookContents contents = Contents();
  // "Chapter Two" sets the width of 11. "One" loses its two trailing blanks and is padded with
  // eight, while the \xFF counts as a character and is not trimmed, so "Three\xFF" gets five.
  contents.chapterNames = {"One  ", "Chapter Two", "Three\xFF"};
  contents.sectionStarts = {1, 10, 20};
  TestBook book(contents);
  HeadlessReader r(book.Get());
  r.Run();
  EXPECT_EQ(r.State().Header().ChapterNameWidth(), 11);
  EXPECT_EQ(r.State().Header().ChapterName(1), "One        ");
  EXPECT_EQ(r.State().Header().ChapterName(3), "Three\xFF     ");
}

TEST(ShutDown, GivesBackBlinkAndCursorOnAClearScreen) {
  // Scheme 11 paints with 0x1F, so the 0x07 expected below shows that quitting cleared the screen
  // to plain colours.
  TestBook book(Contents(11));
  HeadlessReader r(book.Get());
  r.Front.TypeText("Q");
  EXPECT_EQ(r.Run(), 0);
  EXPECT_TRUE(r.Machine.Video().BlinkEnabled());
  EXPECT_TRUE(r.Machine.Video().CursorVisible());
  EXPECT_EQ(r.Row(1), std::string(80, ' '));
  EXPECT_EQ(r.Attr(1, 1), 0x07);
  // The cursor row counts from 0, while Row and Attr count from 1.
  EXPECT_EQ(r.Machine.Video().CursorRow(), 0);
}

}  // namespace
}  // namespace quire::testing
