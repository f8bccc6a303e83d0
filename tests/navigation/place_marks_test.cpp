/*
 * Checks the marks a / search puts on the other places of its text on the page: which cells get
 * them, in what colours, and when they go. Orchard gives a book whose places stand at known
 * columns, with line n on row n + 1 of the first page; Attrs reads the colours there and PageHolds
 * looks for one over the whole page. Keys and callbacks are queued first and taken in that order
 * by Run, so colours between two keys have to be saved in a callback.
 */
#include "navigation/place_marks.h"

#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "platform/terminal/cell_look.h"
#include "reader/colour_schemes.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;
using platform::terminal::ColourDepth;
using platform::terminal::StyleForAttribute;

// "apple" twice on line 5 (rows 6), once on line 8 (row 9) and on line 60,
// far from the first page.
compiler::BookContents Orchard() {
  std::vector<std::string> lines(100, "filler text");
  lines[4] = "an apple and an APPLE";
  lines[7] = "Apple pie";
  lines[59] = "one more apple";
  return PlainContents(lines);
}

// The attributes of columns first..first+count-1 of a row.
std::vector<uint8_t> Attrs(HeadlessReader& r, int first, int row, int count = 5) {
  std::vector<uint8_t> attrs;
  for (int column = first; column < first + count; ++column) attrs.push_back(r.Attr(column, row));
  return attrs;
}
std::vector<uint8_t> Five(uint8_t attr) { return std::vector<uint8_t>(5, attr); }

// Whether any text cell of the page has the attribute.
bool PageHolds(HeadlessReader& r, uint8_t attr) {
  for (int row = 2; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (r.Attr(column, row) == attr) return true;
    }
  }
  return false;
}

TEST(PlaceMarks, MarkEveryOtherPlaceOnThePageAndFollowTheFind) {
  TestBook book(Orchard());
  HeadlessReader r(book.Get());
  const uint8_t found = 0x30, mark = 0x3F;  // scheme 0
  std::vector<std::vector<uint8_t>> first, second;
  r.Front.TypeText("/apple\r");
  // In "an apple and an APPLE" the places start at columns 4 and 17, and the last reading takes
  // the eight columns 9 to 16 between them.
  r.Front.Then([&] { first = {Attrs(r, 4, 6), Attrs(r, 17, 6), Attrs(r, 1, 9), Attrs(r, 9, 6, 8)}; });
  r.Front.TypeText("n");
  r.Front.Then([&] { second = {Attrs(r, 4, 6), Attrs(r, 17, 6), Attrs(r, 1, 9)}; });
  ASSERT_EQ(r.Run(), -1);
  EXPECT_EQ(r.State().MarkAttr(), mark);
  // The find in FoundAttr, the others marked, the text between them plain.
  EXPECT_EQ(first, (std::vector<std::vector<uint8_t>>{Five(found), Five(mark), Five(mark), std::vector<uint8_t>(8, 0x07)}));
  // The second place is on the same line, so the page stays and the two places swap colours.
  EXPECT_EQ(second, (std::vector<std::vector<uint8_t>>{Five(mark), Five(found), Five(mark)}));
}

TEST(PlaceMarks, GoWhenThePageMovesAndStayForColoursAndSideways) {
  struct Case {
    const char* name;
    std::vector<platform::PcKey> moves;
    bool kept;
  };
  const Case cases[] = {
      {"PgDn and back", {keys::Extended(keys::kPgDn), keys::Extended(keys::kPgUp)}, false},
      {"Down", {keys::Extended(keys::kDown)}, false},
      {"Home", {keys::Extended(keys::kHome)}, false},
      {"go to line 1", {keys::Plain('g'), keys::Plain('1'), keys::Plain(keys::kEnter)}, false},
      {"F finds the same", {keys::Plain('f'), keys::Plain('p'), keys::Plain(keys::kEnter), keys::Plain(keys::kEnter)}, false},
      {"help and back", {keys::Plain('h'), keys::Plain(keys::kEsc)}, true},
      {"PgUp on the first page", {keys::Extended(keys::kPgUp)}, true},
  };
  for (const Case& c : cases) {
    TestBook book(Orchard());
    HeadlessReader r(book.Get());
    r.Front.TypeText("/apple\r");
    for (const platform::PcKey key : c.moves) r.Front.Type(key);
    ASSERT_EQ(r.Run(), -1) << c.name;
    // The state and the screen are both asked, so marks left in the cells after the overlay has
    // gone would fail.
    EXPECT_EQ(r.State().HasPageOverlay(), c.kept) << c.name;
    EXPECT_EQ(PageHolds(r, 0x3F), c.kept) << c.name;
  }
}

TEST(PlaceMarks, TakeTheNewSchemesColoursAndFollowTheTextSideways) {
  compiler::BookContents contents = Orchard();
  contents.colourScheme = 6;
  TestBook book(contents);
  HeadlessReader r(book.Get());
  std::vector<uint8_t> afterScheme;
  r.Front.TypeText("/apple\r");
  r.Front.Type(keys::Alt('c'));  // scheme 7: yellow text, yellow on cyan marks
  r.Front.Then([&] { afterScheme = Attrs(r, 17, 6); });
  r.Front.Type({keys::Extended(keys::kRight), keys::Extended(keys::kRight)});
  ASSERT_EQ(r.Run(), -1);
  EXPECT_EQ(afterScheme, Five(0x3E));
  // Two Rights shift the text two columns left, so the places move from 17 and 4 to 15 and 2 and
  // take their colours along.
  EXPECT_EQ(Attrs(r, 15, 6), Five(0x3E));
  EXPECT_EQ(Attrs(r, 2, 6), Five(0x30));
  // The shifted APPLE fills columns 15 to 19, so column 20 must be plain again.
  EXPECT_EQ(r.Attr(20, 6), 0x0E);
}

// Every scheme's mark differs from its plain and highlighted text and from
// the find, on screen and at every colour depth a terminal shows it in.
TEST(PlaceMarks, StandApartInEverySchemeAtEveryDepth) {
  const ColourDepth depths[] = {ColourDepth::kEight, ColourDepth::kSixteen, ColourDepth::kPalette256};
  struct Screen {
    platform::DisplayFacts facts;
    int schemes;
  };
  // The default screen goes through the schemes from 0 to kLastScheme; the monochrome one runs
  // with scheme 0 only.
  for (const Screen screen : {Screen{{}, reader::kLastScheme + 1}, Screen{{7, 25, 0x7}, 1}}) {
    for (int s = 0; s < screen.schemes; ++s) {
      TestBook book(Orchard());
      HeadlessReader r(book.Get(), screen.facts, {std::to_string(s)});
      r.Front.TypeText("/apple\r");
      ASSERT_EQ(r.Run(), -1);
      const reader::Reader& state = r.State();
      const uint8_t mark = state.MarkAttr();
      EXPECT_EQ(mark, reader::MarkAttrOf(state.FoundAttr(), state.NormalAttr()));
      EXPECT_EQ(Attrs(r, 17, 6), Five(mark)) << "scheme " << s;
      EXPECT_EQ(Attrs(r, 4, 6), Five(state.FoundAttr())) << "scheme " << s;
      for (const ColourDepth depth : depths) {
        const bool blink = false;
        // Attributes are compared as the terminal styles they turn into, since different bytes may
        // look alike with fewer colours: 0x37 and 0x3F, for one, differ only in the brightness of
        // the text.
        const auto style = StyleForAttribute(mark, depth, blink);
        for (const uint8_t other : {state.NormalAttr(), state.HighlightAttr(), state.FoundAttr()}) {
          EXPECT_NE(style, StyleForAttribute(other, depth, blink))
              << "scheme " << s << ", attribute " << int(other) << ", depth " << int(depth);
        }
      }
    }
  }
}

}  // namespace
}  // namespace quire::testing
