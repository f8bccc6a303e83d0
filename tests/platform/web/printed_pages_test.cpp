#include "platform/web/printed_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "codepage/code_page.h"

namespace quire::platform::web {
namespace {

std::string LineEnds(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\r\n";
  return s;
}

// A page as the printing command sends it: the header, the lines, the
// closing line ends (page length 66).
std::string Header(int page) {
  return std::string(72, ' ') + std::to_string(page) + "." + LineEnds(6);
}

int Pages(const std::string& html) {
  int count = 0;
  for (size_t at = html.find("<section"); at != std::string::npos; at = html.find("<section", at + 1)) ++count;
  return count;
}

TEST(PrintedPages, EpsonCodesBecomeBoldItalicAndUnderlineOnOnePage) {
  const std::string stream = "\x1B" "CB" + Header(1) + "ab\r\n\x1B" "Ec\x1B" "F \x1B" "4i\x1B" "5 \x1B-\x01u\x1B-" +
                             std::string(1, '\0') + "\r\n" + LineEnds(57);
  const std::string html = PrintedPagesHtml(stream);
  EXPECT_EQ(Pages(html), 1);
  EXPECT_NE(html.find("<pre>" + std::string(72, ' ') + "1.\n"), std::string::npos) << html;
  EXPECT_NE(html.find("ab\n<b>c</b> <i>i</i> <u>u</u>\n"), std::string::npos) << html;
}

TEST(PrintedPages, PagesEndAtAFormFeedOrAtTheLengthTheCodesSet) {
  // Epson: a form feed ends the page.
  EXPECT_EQ(Pages(PrintedPagesHtml("\x1B" "CB" + Header(1) + "x\r\n\f" + Header(2) + "y\r\n" + LineEnds(58))), 2);
  // Hewlett Packard, page length 13: each page is 13 line ends.
  const std::string page = "x\r\n" + LineEnds(6);
  const std::string html = PrintedPagesHtml("\x1B&l13P" + Header(1) + page + Header(2) + page);
  EXPECT_EQ(Pages(html), 2);
  EXPECT_EQ(html.find("2."), html.rfind("2."));
}

TEST(PrintedPages, HewlettPackardCodesAndTheCharacterSet) {
  const std::string html =
      PrintedPagesHtml("\x1B(s5Bbold\x1B(s0B \x1B(s1Sit\x1B(s0S \x1B&dDund\x1B&d@ a<b & \xC4\xB3\r\n");
  EXPECT_NE(html.find("<b>bold</b> <i>it</i> <u>und</u> a&lt;b &amp; \xE2\x94\x80\xE2\x94\x82\n"), std::string::npos)
      << html;
}

// The stream's bytes are the book's: its code page gives their glyphs; the
// printer's codes and the lower half read the same in every page. The
// codes that select the printer's character table for the page print
// nothing.
TEST(PrintedPages, TheBooksCodePageGivesTheGlyphs) {
  struct PageCase {
    unsigned codePage;
    std::string bytes;
    std::string shown;
  };
  const PageCase cases[] = {
      // "Łódź" in 852, "Жизнь" in 866, "Ωμέγα" in 737.
      {852, "\x9D\xA2\x64\xAB", "\xC5\x81\xC3\xB3\x64\xC5\xBA"},
      {866, "\x86\xA8\xA7\xAD\xEC", "\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C"},
      {737, "\x97\xA3\xE2\x9A\x98", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"},
      // The same bytes in 437: its own glyphs.
      {437, "\x9D\xA2\x64\xAB", "\xC2\xA5\xC3\xB3\x64\xC2\xBD"},
  };
  const std::string tableSelections[] = {
      "",
      "\x1B(17U",                                               // Hewlett Packard symbol set
      "\x1B(3R",
      std::string("\x1B(t\x03\x00\x01\x0A\x00\x1Bt\x01", 11),  // Epson: table 10 into slot 1, slot 1
  };
  for (const PageCase& c : cases) {
    for (const std::string& selection : tableSelections) {
      const std::string html = PrintedPagesHtml(selection + "\x1B" "E" + c.bytes + "\x1B" "F \x01<\r\n",
                                                *codepage::FindCodePage(c.codePage));
      EXPECT_EQ(html, "<section class=\"printed-page\"><pre><b>" + c.shown + "</b> \xE2\x98\xBA&lt;\n</pre></section>\n")
          << c.codePage;
    }
  }
}

}  // namespace
}  // namespace quire::platform::web
