// A screen of 24 rows, the default size of most terminal windows: a page of
// 22 lines, and every screen laid out by the same rules as on 25 rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc_keys.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;

constexpr uint8_t kRows = 24;
// The three values are the display mode, the row count and the probes, in that order.
constexpr platform::DisplayFacts kShortScreen{3, kRows, 0x7};

// The text must not be longer than 80 characters: the subtraction is unsigned and would wrap to a
// huge count, on which std::string throws.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

compiler::BookContents Chapters(int count) {
  compiler::BookContents contents = PlainContents(NumberedLines(count * 10));
  for (int k = 1; k <= count; ++k) {
    contents.chapterNames.push_back("Chapter " + std::to_string(k));
    contents.sectionStarts.push_back(static_cast<uint16_t>(10 * k - 9));
  }
  return contents;
}

TEST(ShortScreen, PageAndBarsOnTwentyFourRows) {
  TestBook book(PlainContents(NumberedLines(100)));
  HeadlessReader r(book.Get(), kShortScreen);
  std::string first, lastOfPage, bottom;
  // The first page has to be copied in a step before PgDn, since after Run only the second page is
  // left on the screen.
  r.Front.Then([&] {
    first = r.Row(2);
    lastOfPage = r.Row(23);
    bottom = r.Text(1, 24, 14);
  });
  r.Front.Type(keys::Extended(keys::kPgDn));
  r.Run();
  EXPECT_EQ(r.State().ScreenRows(), kRows);
  EXPECT_EQ(first, Padded("Line 1"));
  EXPECT_EQ(lastOfPage, Padded("Line 22"));
  EXPECT_EQ(bottom, " L:   22  22% ");
  EXPECT_EQ(r.State().TopLine(), 22) << "PgDn keeps one line of the page";
  EXPECT_EQ(r.Row(2), Padded("Line 22"));
  EXPECT_EQ(r.Text(1, 24, 14), " L:   43  43% ");
  EXPECT_EQ(r.Row(1).substr(0, 9), "Test Book");
  EXPECT_EQ(r.Attr(80, 1), r.State().StatusAttr());
}

// The menu's entries stay between the headings and the prompt on row 23;
// the frame closes on row 24.
TEST(ShortScreen, ChapterMenusFitAboveThePrompt) {
  // Rows 2..22 are 21 rows, so 15 entries could stand one to a row, while 30 and 56 need rows that
  // hold several.
  for (int n : {15, 30, 56}) {
    TestBook book(Chapters(n));
    HeadlessReader r(book.Get(), kShortScreen);
    r.Run();  // the menu is the first screen of a book with chapters
    const std::string name = std::to_string(n) + " chapters";
    EXPECT_EQ(r.Text(18, 23, 32), "Use arrow keys or type letters: ") << name;
    EXPECT_EQ(r.Text(1, 24, 1), "\xC0") << name << ": the frame's bottom left corner";
    EXPECT_EQ(r.Text(80, 24, 1), "\xD9") << name;
    int found = 0;
    for (int row = 2; row <= 22; ++row) {
      for (int k = 1; k <= n; ++k) {
        // The closing blank stops "Chapter 1" from also being counted in "Chapter 10".
        const std::string entry = "Chapter " + std::to_string(k) + " ";
        if (r.Row(row).find(entry) != std::string::npos) ++found;
      }
    }
    EXPECT_EQ(found, n) << name << ": every entry on rows 2..22, each once";
  }
}

TEST(ShortScreen, OneChapterHasNoMenu) {
  TestBook book(Chapters(1));
  HeadlessReader r(book.Get(), kShortScreen);
  // With a single chapter the M key must leave the page on the screen.
  r.Front.TypeText("m");
  r.Run();
  EXPECT_EQ(r.Row(2), Padded("Line 1"));
  EXPECT_EQ(r.Text(1, 24, 4), " L: ");
}

TEST(ShortScreen, InformationWindowSearchAndQuitQuestion) {
  compiler::BookContents contents = PlainContents(NumberedLines(100));
  contents.infoLines = {"About this book"};
  TestBook book(contents);
  HeadlessReader r(book.Get(), kShortScreen);
  std::string info, question;
  r.Front.TypeText("i");
  r.Front.Then([&] { info = r.Text(9, 20, 63); });
  r.Front.Type(keys::Plain(keys::kEnter));
  r.Front.TypeText("fline 50");
  // The first Enter ends the search text, and the second accepts the G that the global or local
  // question offers.
  r.Front.Type({keys::Plain(keys::kEnter), keys::Plain(keys::kEnter)});
  r.Front.Then([] {});
  r.Front.Type(keys::Plain(keys::kEsc));
  r.Front.Then([&] { question = r.Row(24); });
  r.Front.Type(keys::Plain('n'));
  r.Run();
  EXPECT_EQ(info, "\xC0" + std::string(61, '\xC4') + "\xD9") << "the window closes on row 20";
  EXPECT_EQ(r.State().TopLine(), 40) << "the find on row 12";
  EXPECT_EQ(r.Row(12).substr(0, 8), "Line 50 ");
  EXPECT_EQ(r.Attr(1, 12), r.State().FoundAttr());
  EXPECT_EQ(question.substr(0, 17), "  Quit? (Y/N) Y  ");
  EXPECT_EQ(r.Text(1, 24, 14), " L:   61  61% ") << "the bar is back after N";
}

}  // namespace
}  // namespace quire::testing
