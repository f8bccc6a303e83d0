/*
 * Checks that text bound for a terminal has its control, invisible and direction-changing
 * characters and its broken bytes written as escapes. VisibleText does this for a whole string,
 * and VisibleLines for a stream, line by line.
 */
#include "host/visible_text.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host/visible_lines.h"

namespace quire::testing {
namespace {

TEST(VisibleText, EscapesWhatATerminalWouldObeyOrHide) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain name.txt", "plain name.txt"},
      {"\x1b]0;owned\x07", "\\033]0;owned\\007"},
      {"tab\there", "tab\\011here"},
      {"two\nlines", "two\nlines"},
      {"del\x7f", "del\\177"},
      {"c1 \xc2\x9b" "2J", "c1 \\u009B2J"},
      {"lone \x9b byte", "lone \\233 byte"},
      {"cut \xe2\x80", "cut \\342\\200"},
      {"txt.\xe2\x80\xae" "exe", "txt.\\u202Eexe"},
      {"zero\xe2\x80\x8bwidth", "zero\\u200Bwidth"},
      {"isolate\xe2\x81\xa6", "isolate\\u2066"},
      {"tag\xf3\xa0\x80\x81", "tag\\U000E0001"},
      {"\xc3\xa4 \xe2\x94\x80 \xe2\x82\xac", "\xc3\xa4 \xe2\x94\x80 \xe2\x82\xac"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(host::VisibleText(text), shown) << shown;
}

// A character split across writes is whole by the end of its line.
TEST(VisibleLines, PassesLinesOnEscaped) {
  std::ostringstream to;
  {
    host::VisibleLines lines(to);
    std::ostream out(&lines);
    out << "a \xe2\x80";
    EXPECT_EQ(to.str(), "") << "held until the line ends";
    // AE completes E2 80 to U+202E. Escaped write by write, the halves would come out as separate
    // octal bytes.
    out << "\xae b\n\x1b[2J";
    EXPECT_EQ(to.str(), "a \\u202E b\n");
  }
  EXPECT_EQ(to.str(), "a \\u202E b\n\\033[2J") << "the rest when it goes";
}

}  // namespace
}  // namespace quire::testing
