#include "platform/terminal/terminal_facts.h"

#include <langinfo.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/terminal/terminfo.h"

namespace quire::platform::terminal {
namespace {

// The pairs of colours an entry must offer for a depth: one for each
// combination of the PC's colours shown at it, and on 256 colours one more
// for the terminal's own.
constexpr int kPalettePairs = 1 + 16 * 16;
constexpr int kSixteenPairs = 16 * 16;
constexpr int kEightPairs = 8 * 8;

}  // namespace

NamedCharacterSet CharacterSetNamed(const char* lcAll, const char* lcCtype, const char* lang) {
  std::string_view name;
  for (const char* set : {lcAll, lcCtype, lang}) {
    if (set != nullptr && set[0] != '\0') {
      name = set;
      break;
    }
  }
  if (name.empty() || name == "C" || name == "POSIX") return NamedCharacterSet::kAscii;
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return NamedCharacterSet::kLocalesTell;
  std::string_view codeset = name.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  const auto same = [codeset](std::string_view known) {
    return std::equal(codeset.begin(), codeset.end(), known.begin(), known.end(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
  };
  return same("utf-8") || same("utf8") ? NamedCharacterSet::kUtf8 : NamedCharacterSet::kLocalesTell;
}

ColourDepth DepthFor(int colours, int pairs, bool noColour) {
  if (noColour) return ColourDepth::kMonochrome;
  if (colours >= 256 && pairs >= kPalettePairs) return ColourDepth::kPalette256;
  if (colours >= 16 && pairs >= kSixteenPairs) return ColourDepth::kSixteen;
  if (colours >= 8 && pairs >= kEightPairs) return ColourDepth::kEight;
  return ColourDepth::kMonochrome;
}

TerminalSize SizeOf(int fd) {
  TerminalSize size;
  winsize window{};
  if (fd >= 0 && ioctl(fd, TIOCGWINSZ, &window) == 0) {
    size.columns = window.ws_col;
    size.rows = window.ws_row;
  }
  return size;
}

TerminalFacts ProbeTerminal(int fd) {
  TerminalFacts facts;
  const char* noColour = std::getenv("NO_COLOR");
  const bool noColourWanted = noColour != nullptr && noColour[0] != '\0';

  if (terminfo::Load(fd)) {
    facts.depth = DepthFor(terminfo::Number("colors"), terminfo::Number("pairs"), noColourWanted);
    facts.columns = std::max(terminfo::Number("cols"), 0);
    facts.rows = std::max(terminfo::Number("lines"), 0);
    facts.fullScreen = !terminfo::String("cup").empty();
    facts.described = true;
  }
  const TerminalSize size = SizeOf(fd);
  if (size.columns > 0) facts.columns = size.columns;
  if (size.rows > 0) facts.rows = size.rows;
  // The locale's files (156 kB mapped, and the work of reading them) only
  // where its name does not tell: nothing else of the reader depends on it.
  switch (CharacterSetNamed(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))) {
    case NamedCharacterSet::kUtf8:
      facts.utf8 = true;
      break;
    case NamedCharacterSet::kAscii:
      break;
    case NamedCharacterSet::kLocalesTell:
      // The character set only: number formats stay those of the C locale.
      std::setlocale(LC_CTYPE, "");
      facts.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
      break;
  }
  return facts;
}

}  // namespace quire::platform::terminal
