/*
 * Checks how the numbers of colours and colour pairs in a terminal's description, together with
 * NO_COLOR, decide the colour depth.
 */
#include "platform/terminal/terminal_facts.h"

#include <gtest/gtest.h>

namespace quire::platform::terminal {
namespace {

TEST(TerminalFacts, DepthFromTheDescriptionsColoursAndPairs) {
  struct Case {
    const char* name;
    int colours;
    int pairs;
    bool noColour;
    ColourDepth depth;
  };
  using enum ColourDepth;
  // A depth needs a pair for every foreground on every background: 8 * 8 = 64, 16 * 16 = 256, 256
  // * 256 = 65536. Too few pairs drop to a lower depth.
  const Case cases[] = {
      {"256 colours (xterm-256color, tmux-256color)", 256, 65536, false, kPalette256},
      {"256 colours, a pair short of every combination", 256, 256, false, kSixteen},
      {"16 colours (xterm-16color)", 16, 256, false, kSixteen},
      {"16 colours, too few pairs", 16, 64, false, kEight},
      {"8 colours (xterm, screen, linux)", 8, 64, false, kEight},
      {"8 colours, too few pairs", 8, 63, false, kMonochrome},
      {"no colours (vt100)", -1, -1, false, kMonochrome},
      {"NO_COLOR on 256 colours", 256, 65536, true, kMonochrome},
  };
  for (const Case& c : cases) EXPECT_EQ(DepthFor(c.colours, c.pairs, c.noColour), c.depth) << c.name;
}

}  // namespace
}  // namespace quire::platform::terminal
