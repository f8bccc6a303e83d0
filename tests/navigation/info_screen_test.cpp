#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc_keys.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;
using platform::PcKey;

compiler::BookContents InfoContents(std::vector<std::string> infoLines) {
  compiler::BookContents contents = PlainContents(NumberedLines(100));
  contents.infoLines = std::move(infoLines);
  contents.colourScheme = 16;  // yellow on magenta, unlike the window
  return contents;
}

TEST(InfoScreen, LinesAreCentredInTheFramedWindow) {
  const std::string longest(58, 'L');
  TestBook book(InfoContents({longest, "1", "abc"}));
  HeadlessReader r(book.Get());
  r.Front.TypeText("i");
  // Without this flag the checks in the callback could be skipped unnoticed.
  bool checked = false;
  r.Front.Then([&] {
    checked = true;
    EXPECT_EQ(r.Text(8, 6, 65), " \xDA" + std::string(61, '\xC4') + "\xBF ");
    // A line starts at column 40 less half its length, rounded down: 58 characters give 11, one
    // gives 40 and three give 39.
    EXPECT_EQ(r.Text(8, 8, 65), " \xB3 " + longest + "  \xB3 ") << "58 characters start at column 11";
    EXPECT_EQ(r.Text(40, 9, 1), "1") << "one character at column 40";
    EXPECT_EQ(r.Text(9, 9, 63), "\xB3" + std::string(30, ' ') + "1" + std::string(30, ' ') + "\xB3");
    EXPECT_EQ(r.Text(39, 10, 3), "abc");
    EXPECT_EQ(r.Text(8, 11, 65), " \xB3" + std::string(61, ' ') + "\xB3 ");
    EXPECT_EQ(r.Text(8, 20, 65), " \xC0" + std::string(61, '\xC4') + "\xD9 ");
    EXPECT_EQ(r.Attr(11, 8), 0x1F);
    EXPECT_EQ(r.Attr(8, 12), 0x1F);
  });
  r.Run();
  EXPECT_TRUE(checked);
}

TEST(InfoScreen, AnyKeyClosesItAndGivesBackPageBarsAndCursor) {
  struct Case {
    const char* name;
    PcKey key;
  };
  const Case cases[] = {
      {"Down does not also scroll", keys::Extended(keys::kDown)},
      {"PgDn does not also page", keys::Extended(keys::kPgDn)},
      {"F1", keys::F(1)},
      {"Q does not also quit", keys::Plain('Q')},
      {"Esc does not ask to quit", keys::Plain(keys::kEsc)},
  };
  for (const Case& c : cases) {
    TestBook book(InfoContents({"Information", "for the reader"}));
    HeadlessReader r(book.Get());
    r.Front.Type(keys::Extended(keys::kPgDn));
    HeadlessReader::Snapshot before{}, during{};
    r.Front.Then([&] { before = r.Take(); });
    r.Front.TypeText("I");
    r.Front.Then([&] { during = r.Take(); });
    r.Front.Type(c.key);
    EXPECT_EQ(r.Run(), -1) << c.name;
    // Had the window never opened, the comparison with before would pass and prove nothing.
    EXPECT_NE(during.cells, before.cells) << c.name << ": the window was open";
    EXPECT_EQ(r.Take(), before) << c.name;
    // One PgDn takes the page 22 lines on, from 1 to 23; a closing PgDn that also paged would give
    // 45.
    EXPECT_EQ(r.State().TopLine(), 23) << c.name;
  }
}

TEST(InfoScreen, AnEmptyWindowWithoutLinesAndGreyOnAMonochromeScreen) {
  TestBook book(InfoContents({}));
  HeadlessReader r(book.Get(), {7, 25, 0x7});
  r.Front.TypeText("i");
  std::vector<std::string> rows;
  uint8_t attr = 0;
  r.Front.Then([&] {
    for (int row = 7; row <= 19; ++row) rows.push_back(r.Text(8, row, 65));
    attr = r.Attr(8, 6);
  });
  r.Front.TypeText("x");
  r.Run();
  EXPECT_EQ(rows, std::vector<std::string>(13, " \xB3" + std::string(61, ' ') + "\xB3 "));
  EXPECT_EQ(attr, 0x07);
  EXPECT_EQ(r.Row(2).substr(0, 7), "Line 1 ") << "closed again";
}

}  // namespace
}  // namespace quire::testing
