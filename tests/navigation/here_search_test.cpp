#include "navigation/here_search.h"

#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;

// Lines "Line 1" .. "Line 600"; "Line 25" stands in lines 25 and 250..259.
struct Searching {
  TestBook book{PlainContents(NumberedLines(600))};
  HeadlessReader r{book.Get()};
  std::vector<std::string> bottoms;  // the bottom row after each step
  std::vector<uint16_t> tops;        // TopLine after each step
  std::vector<std::string> messages;  // the bottom row during each delay, trimmed

  Searching() {
    r.Front.WatchSleeps([this](unsigned) {
      const std::string row = r.Row(25);
      const size_t first = row.find_first_not_of(' '), last = row.find_last_not_of(' ');
      const std::string shown = first == std::string::npos ? "" : row.substr(first, last - first + 1);
      if (messages.empty() || messages.back() != shown) messages.push_back(shown);
    });
  }

  // One command, then what it left; a pause lets the scan see no key.
  void Step(const std::string& typed) {
    r.Front.TypeText(typed);
    r.Front.Then([this] {
      bottoms.push_back(r.Row(25));
      tops.push_back(r.State().TopLine());
    });
  }
};

TEST(HereSearch, GoesOnFromThePageAndWrapsBothWays) {
  Searching s;
  s.r.Front.Then([&] {
    s.r.State().SetTopLine(300);
    s.r.State().DrawPage();
  });
  s.Step("/line 25\r");  // after line 300: none until the end, then line 25
  s.Step("n");           // 250, in the same direction
  s.Step("n");           // 251
  s.Step("?\r");         // the same text, back from the top line 241: line 25
  s.Step("n");           // back past the start: 259
  s.r.Front.Type(keys::Extended(keys::kPgDn));
  s.Step("n");  // the page moved (top 272): back from there, 259
  ASSERT_EQ(s.r.Run(), -1);
  EXPECT_EQ(s.tops, (std::vector<uint16_t>{15, 240, 241, 15, 249, 249}));
  EXPECT_EQ(s.messages,
            (std::vector<std::string>{"- Search went on from the start -", "- Search went on from the end -"}));
  EXPECT_EQ(s.bottoms[1].rfind(" L:  262  44%", 0), 0u) << s.bottoms[1];
  EXPECT_EQ(s.bottoms[3].rfind(" L:   37   6%", 0), 0u) << s.bottoms[3];
  EXPECT_EQ(s.bottoms[5].rfind(" L:  271  45%", 0), 0u) << s.bottoms[5];
  // The find stands on row 12, marked as F marks one.
  EXPECT_EQ(s.r.Text(1, 12, 8), "Line 259");
  for (int column = 1; column <= 7; ++column) EXPECT_EQ(s.r.Attr(column, 12), 0x30) << column;
  EXPECT_EQ(s.r.Attr(8, 12), 0x07);
}

// The top line is the place the search starts from: / looks at the lines
// after it and ? at those before it, and the top line's own places come
// last, once the search has gone round the whole book.
TEST(HereSearch, TheTopLineComesLast) {
  Searching s;
  const auto top = [&](uint16_t n) {
    s.r.Front.Then([&s, n] {
      s.r.State().SetTopLine(n);
      s.r.State().DrawPage();
    });
  };
  top(250);
  s.Step("/line 25\r");  // 251, not the top line 250
  top(251);
  s.Step("?\r");  // 250, not the top line 251
  top(250);
  s.Step("/line 250\r");  // only on the top line: found after going round
  ASSERT_EQ(s.r.Run(), -1);
  EXPECT_EQ(s.tops, (std::vector<uint16_t>{241, 240, 240}));
  EXPECT_EQ(s.messages, (std::vector<std::string>{"- Search went on from the start -"}));
}

TEST(HereSearch, LeavesFAndRAlone) {
  Searching s;
  s.Step("fline 5\r\r");  // F finds line 5
  s.Step("/line 7\r");    // / finds line 7 after the top line
  s.Step("r");            // R goes on from F's find: line 50
  ASSERT_EQ(s.r.Run(), -1);
  EXPECT_EQ(s.tops, (std::vector<uint16_t>{1, 1, 40}));
  EXPECT_EQ(s.r.Program.Search.SearchText(), "line 5");
  EXPECT_EQ(s.r.Program.Here.HereText(), "line 7");
}

TEST(HereSearch, FailsSaysSoAndCancelsQuietly) {
  Searching s;
  std::string prompt;
  s.r.Front.TypeText("/");
  s.r.Front.Then([&] { prompt = s.r.Text(1, 25, 24); });
  s.r.Front.Type(keys::Plain(keys::kEsc));  // no text: nothing
  s.Step("");
  s.Step("/\r");  // an empty text: nothing
  s.Step("n");    // nothing to repeat
  s.Step("?absent\r");
  ASSERT_EQ(s.r.Run(), -1);
  EXPECT_EQ(prompt, " Search forward -       ");
  EXPECT_EQ(s.tops, (std::vector<uint16_t>{1, 1, 1, 1}));
  EXPECT_EQ(s.bottoms[0], s.bottoms[2]);
  EXPECT_EQ(s.messages, (std::vector<std::string>{"- Backward search unsuccessful -"}));
  EXPECT_EQ(s.r.Front.Clock(), 1500u) << "the failure message is shown for 1.5 s";
  EXPECT_EQ(s.bottoms[3].rfind(" L:   23   4%", 0), 0u);
}

TEST(HereSearch, EscStopsALongScan) {
  Searching s;
  s.r.Front.TypeText("/absent\r");
  s.r.Front.Type(keys::Plain(keys::kEsc));  // waiting when the scan first looks
  s.Step("");
  ASSERT_EQ(s.r.Run(), -1);
  EXPECT_EQ(s.tops, (std::vector<uint16_t>{1}));
  EXPECT_TRUE(s.messages.empty()) << "no failure message";
  EXPECT_EQ(s.bottoms[0].rfind(" L:   23   4%", 0), 0u);
}

}  // namespace
}  // namespace quire::testing
