/*
 * Checks how one book line is painted into an 80-column screen row, through phrases, tabs,
 * emphasis codes, the left margin and the sideways scroll. Draw builds a two-line book from a
 * DrawCase, paints a line into row 5 and returns the characters found there, and the attributes
 * are then read from the same screen. One test compares with rows written by hand, another with
 * rows cut from DecodeLine's text over a range of margins and offsets. The last two cover emphasis
 * left open at a line's end and a line number past the book.
 */
#include <gtest/gtest.h>

#include "book/line_decoder.h"
#include "platform/headless/headless_front_end.h"
#include "platform/headless/screen_snapshot.h"
#include "platform/machine.h"
#include "reader/text_line.h"
#include "screen/text_screen.h"
#include "support/test_book.h"

namespace quire::testing {
namespace {

constexpr uint8_t kNormal = 0x07, kHigh = 0x0E;

// Phrase codes: 127 "the", 128 "ing " (four characters), 129 "ab".
book::PhraseTable Phrases() { return MakePhrases({"the", "ing ", "ab"}); }

std::string Padded(std::string text) {
  // resize cuts as well as pads, so the result is 80 cells whatever the length of the text.
  text.resize(80, ' ');
  return text;
}

struct DrawCase {
  const char* name;
  uint8_t leftMargin;
  // 0 shows the line from its start. A larger offset n hides n + 1 characters, because the first
  // column is then kept blank: offset 1 turns "abcdef" into " cdef".
  uint8_t offset;
  // With 1, codes from 127 up expand to phrases and a leading byte 1 marks a line that is not
  // expanded. With 0, both are drawn as ordinary characters.
  uint8_t phraseFlag;
  std::string line;
  std::string row;                              // the 80 cells expected
  std::vector<std::pair<int, uint8_t>> attrs;   // (column, attribute) spot checks
};

class DrawTextLineTest : public ::testing::Test {
 protected:
  DrawTextLineTest() : machine(front, {}), screen(machine) {}

  // The book lives just for this call, but the screen belongs to the fixture, so a second Draw in
  // the same test paints over what the first one left in row 5.
  std::string Draw(const DrawCase& c, uint16_t n = 1) {
    compiler::BookContents contents = PlainContents({c.line, "next"});
    // The margin goes into the book and into the look, and the two have to agree.
    contents.leftMargin = c.leftMargin;
    contents.phraseFlag = c.phraseFlag;
    TestBook test(contents, Phrases());
    book::LineLook look{kNormal, kHigh, c.offset, c.leftMargin};
    reader::DrawTextLine(test.Get(), screen, look, n, 5);
    return platform::headless::CellText(machine.Screen(), 1, 5);
  }

  // Members are constructed in the order of declaration, and each of these is built on the one
  // before it, so the order must stay.
  platform::headless::HeadlessFrontEnd front;
  platform::Machine machine;
  screen::TextScreen screen;
};

TEST_F(DrawTextLineTest, PaintsTheRowThroughTheSidewaysScroll) {
  const std::string x77(77, 'x'), x72(72, 'x'), x80(80, 'y');
  // Literals are split after a hex escape because a following letter from a to f would be read as
  // part of it. In the tab row, offset 4 hides five of the tab's eight blanks; the blank first
  // column and the three left over put X in column 5.
  const DrawCase cases[] = {
      {"plain line", 0, 0, 1, "Hello", Padded("Hello"), {{1, kNormal}, {80, kNormal}}},
      {"phrase expanded", 0, 0, 1, "\x7F" "x", Padded("thex"), {}},
      {"hidden mark takes no column", 0, 0, 1, "a~b", Padded("ab"), {}},
      {"left margin", 3, 0, 1, "ab", Padded("   ab"), {{1, kNormal}}},
      {"offset 1 hides two characters", 0, 1, 1, "abcdef", Padded(" cdef"), {}},
      {"tab reaching into view shows as blanks", 0, 4, 1, "\tX", Padded("    X"), {}},
      {"offset past the end is all blanks", 0, 3, 1, "abc", Padded(""), {}},
      {"offset inside the margin", 3, 1, 1, "ab", Padded("  ab"), {}},
      {"on-code in the hidden start colours the rest", 0, 2, 1, "\x06" "abcdef", Padded(" def"),
       {{1, kNormal}, {2, kHigh}, {80, kHigh}}},
      {"phrase reaching past column 80 shows up to it", 0, 0, 1, x77 + "\x80" "Z", x77 + "ing", {}},
      {"tab at column 73 fills the row and ends it", 0, 0, 1, x72 + "\tZ", Padded(x72), {}},
      {"tab at column 79 leaves the last column blank", 0, 0, 1, std::string(78, 'k') + "\tm",
       Padded(std::string(78, 'k')), {{80, kNormal}}},
      {"phrase straddling the left edge", 0, 1, 1, "\x7F" "n", Padded(" en"), {}},
      {"emphasised phrase cut at column 80 keeps its colour", 0, 0, 1, x77 + "\x06\x80", x77 + "ing",
       {{77, kNormal}, {78, kHigh}, {80, kHigh}}},
      {"exactly 80 columns", 0, 0, 1, x80, x80, {{80, kNormal}}},
      {"emphasis on and off", 0, 0, 1, "a\x03" "b\x04" "c", Padded("abc"), {{1, kNormal}, {2, kHigh}, {3, kNormal}}},
      {"no-expand line shows high bytes as themselves", 0, 0, 1, "\x01\xC4\x7F" "a", Padded("\xC4\x7F" "a"), {}},
      {"no-expand bytes are one column when scrolled", 0, 1, 1, "\x01\xC4\xC4" "abc", Padded(" abc"), {}},
      {"phrase flag off: byte 1 and 127 are characters", 0, 0, 0, "\x01\x7F" "a", Padded("\x01\x7F" "a"), {}},
  };
  for (const DrawCase& c : cases) {
    // Draw has to run before the attribute checks, which read the row it has just painted.
    EXPECT_EQ(Draw(c), c.row) << c.name;
    for (auto [column, attr] : c.attrs) {
      EXPECT_EQ(platform::headless::AttrAt(machine.Screen(), column, 5), attr) << c.name << " column " << column;
    }
  }
}

// Without attribute codes or hidden marks a row is the margin and the
// decoded text cut to the visible columns, whatever the phrases and tabs.
TEST_F(DrawTextLineTest, RowIsTheDecodedTextCutToTheVisibleColumns) {
  const book::PhraseTable phrases = MakePhrases({" unto", "th", "ing ", "word0", "e"});
  // Codes follow the order of the table from 127, so the fifth phrase, "e", is 0x83.
  const std::string unto = "\x7F", th = "\x80", ing = "\x81", word0 = "\x82", e = "\x83";
  std::string wide;
  // The line is stored in 120 bytes but decodes to 360 characters, so at the largest offset there
  // is still text beyond the right edge.
  for (int i = 0; i < 60; ++i) wide += word0 + std::to_string(i % 10);  // 360 characters
  const std::vector<std::string> lines = {
      word0 + unto + th + e + ing + "x",                      // phrases at the left edge
      "came" + unto + " " + th + e + "nd more text after it" + std::string(60, '.'),
      std::string(76, 'x') + unto + "nd",                    // " unto" reaches past column 80
      std::string(78, 'y') + th + "z" + ing + "w",           // "th" ends at column 80 exactly
      "ab\tcd" + th + "\t" + word0 + std::string(64, '-') + "\tq",
      std::string(74, 'k') + ing + "\tm",                   // the tab starts at column 79
      wide,
  };
  for (uint8_t margin : {uint8_t{0}, uint8_t{3}}) {
    compiler::BookContents contents = PlainContents(lines);
    contents.leftMargin = margin;
    TestBook test(contents, phrases);
    // The first line decodes to 18 characters. Offset 20 hides 21, enough to carry even the margin
    // of 3 and the whole line out of view, so the left edge falls at many points inside the
    // phrases on the way.
    for (int offset = 0; offset <= 20; ++offset) {
      const book::LineLook look{kNormal, kHigh, static_cast<uint8_t>(offset), margin};
      for (uint16_t n = 1; n <= lines.size(); ++n) {
        std::string plain;
        book::DecodeLine(test.Get(), n, plain, false);
        // The margin scrolls together with the text, so it is put in front before the cut.
        std::string full = std::string(margin, ' ') + plain;
        // Offset 20 takes 79 characters from index 21 and so needs 100. With 101 blanks added,
        // even an empty line is long enough for substr neither to throw nor to come back short.
        full.resize(full.size() + 101, ' ');
        // Unscrolled, the row is the first 80 characters. Scrolled, it is one blank and 79
        // characters from offset + 1, so offset 4 starts at index 5.
        const std::string expected = offset == 0 ? full.substr(0, 80) : " " + full.substr(offset + 1, 79);
        reader::DrawTextLine(test.Get(), screen, look, n, 5);
        EXPECT_EQ(platform::headless::CellText(machine.Screen(), 1, 5), expected)
            << "margin " << int{margin} << " offset " << offset << " line " << n;
      }
    }
  }
}

TEST_F(DrawTextLineTest, EmphasisNeverCarriesToTheNextLine) {
  // The line has no off-code, so its emphasis is still on when column 80 is painted.
  DrawCase c{"", 0, 0, 1, "\x06" "bold to the end", "", {}};
  Draw(c, 1);
  EXPECT_EQ(platform::headless::AttrAt(machine.Screen(), 80, 5), kHigh);
  EXPECT_EQ(Draw(c, 2), Padded("next"));
  EXPECT_EQ(platform::headless::AttrAt(machine.Screen(), 1, 5), kNormal);
}

TEST_F(DrawTextLineTest, LineBeyondTheBookIsABlankRow) {
  DrawCase c{"", 0, 0, 1, "text", "", {}};
  // The book has two lines, which makes 3 the first number past its end. It must still paint a
  // row, blank and in the normal attribute.
  EXPECT_EQ(Draw(c, 3), Padded(""));
  EXPECT_EQ(platform::headless::AttrAt(machine.Screen(), 40, 5), kNormal);
}

}  // namespace
}  // namespace quire::testing
