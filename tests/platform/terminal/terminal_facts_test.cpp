/*
 * Checks two lookups against tables: the colour depth for a colour count, a pair count and a
 * no-colour flag, and the character set that three locale settings name. The functions get these
 * values as arguments, so the tests leave the environment alone.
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
  // A depth needs a pair for each foreground on each background: 8 x 8 = 64, 16 x 16 = 256, 256 x
  // 256 = 65536. One pair short falls to a lower depth, as 8 colours with 63 pairs do to
  // monochrome.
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

TEST(TerminalFacts, CharacterSetFromTheLocaleNames) {
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    NamedCharacterSet named;
  };
  using enum NamedCharacterSet;
  // A null pointer stands for an unset variable. UTF-8 is found in either spelling and before an @
  // modifier, but utf-16 must not pass for it. A plain C or POSIX means ASCII, while C.UTF-8 does
  // not.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, kAscii},
      {"", "", "", kAscii},
      {nullptr, nullptr, "C", kAscii},
      {nullptr, nullptr, "POSIX", kAscii},
      {nullptr, nullptr, "C.UTF-8", kUtf8},
      {nullptr, nullptr, "en_GB.utf8", kUtf8},
      {nullptr, nullptr, "de_DE.UTF-8@euro", kUtf8},
      {nullptr, nullptr, "ru_RU.KOI8-R", kLocalesTell},
      {nullptr, nullptr, "en_US", kLocalesTell},
      {nullptr, nullptr, "fr_FR.utf-16", kLocalesTell},
      // LC_ALL before LC_CTYPE before LANG; an empty one counts as unset.
      {"C", "en_GB.UTF-8", "en_GB.UTF-8", kAscii},
      {nullptr, "C.UTF-8", "C", kUtf8},
      {"", "", "C.UTF-8", kUtf8},
      {"pl_PL.ISO-8859-2", nullptr, "C.UTF-8", kLocalesTell},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CharacterSetNamed(c.lcAll, c.lcCtype, c.lang), c.named)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " " << (c.lang ? c.lang : "-");
}

}  // namespace
}  // namespace quire::platform::terminal
