// The size notice and the cursor shape codes: what the terminal front end
// writes of its own.
#include <gtest/gtest.h>

#include "platform/terminal/cursor_shape.h"
#include "platform/terminal/size_notice.h"

namespace quire::platform::terminal {
namespace {

// Each sentence starts a new line even where the last one has room: at 20 columns "on reading."
// and "Q quits." would fit together exactly, yet stay apart. Words wrap at the width, but a size
// moves down whole, so "20 x 10;" leaves the first line although "20" alone would fit there.
TEST(SizeNotice, SaysBothSizesInLinesThatFit) {
  struct Case {
    const char* name;
    int columns;
    int rows;
    // The row count does not limit the list: a terminal of 3 rows still gets 18 lines, and zero
    // columns give none.
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"wide enough for a sentence a line", 79, 30,
       {"The terminal is 79 x 30;", "quire needs at least 80 x 25.",
        "Make it larger to go on reading.", "Q quits."}},
      {"narrow: words wrapped, a size kept whole", 20, 10,
       {"The terminal is", "20 x 10;", "quire needs at least", "80 x 25.", "Make it larger to go",
        "on reading.", "Q quits."}},
      {"a word longer than the terminal is cut", 4, 3,
       {"The", "term", "is", "4 x ", "quir", "need", "at", "leas", "80 x", "Make", "it", "larg",
        "to", "go", "on", "read", "Q", "quit"}},
      {"no columns", 0, 24, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SizeNoticeLines(c.columns, c.rows, 80, 25, "quire"), c.lines) << c.name;
}

// A code from the description wins whatever the terminal's name, as "foot" shows. With an empty
// one the name decides, and "screen" gets codes only inside tmux. Empty codes are expected for the
// rest.
TEST(CursorShape, CodesFromTheDescriptionOrForKnownTerminals) {
  struct Case {
    const char* name;
    const char* underline;  // Ss filled in for an underline
    const char* term;
    bool insideTmux;
    CursorShapeCodes codes;
  };
  const Case cases[] = {
      {"described", "\x1b[4 q", "xterm-256color", false, {"\x1b[4 q", "\x1b[0 q"}},
      {"described, unknown name", "\x1b[4 q", "foot", false, {"\x1b[4 q", "\x1b[0 q"}},
      {"xterm by name", "", "xterm-new", false, {"\x1b[4 q", "\x1b[0 q"}},
      {"tmux by name", "", "tmux", false, {"\x1b[4 q", "\x1b[0 q"}},
      {"screen inside tmux", "", "screen", true, {"\x1b[4 q", "\x1b[0 q"}},
      {"screen on its own", "", "screen", false, {}},
      {"the Linux console", "", "linux", false, {}},
      {"vt100", "", "vt100", false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CursorShapeCodesFor(c.underline, c.term, c.insideTmux), c.codes) << c.name;
  }
}

}  // namespace
}  // namespace quire::platform::terminal
