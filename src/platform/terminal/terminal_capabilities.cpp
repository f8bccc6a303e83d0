/*
 * Copies the terminfo entry already loaded into one struct of strings and flags, and tells whether
 * tmux is the terminal being written to. The entry must be loaded before the capabilities are
 * read, which ProbeTerminal does. The caller passes the tmux answer in, and it decides whether
 * gaps in the entry are filled after the copying.
 */
#include "platform/terminal/terminal_capabilities.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/terminal/terminfo.h"

namespace quire::platform::terminal {
namespace {

// What tmux implements of the standard control functions, in the forms it
// takes them.
constexpr const char* kTmuxRepeat = "%p1%c\x1b[%p2%{1}%-%db";
// Filled with 5 this gives ESC [ 5 X, which blanks five cells from the cursor on and leaves the
// cursor where it is.
constexpr const char* kTmuxErase = "\x1b[%p1%dX";

}  // namespace

bool RunningInsideTmux() {
  const char* tmux = std::getenv("TMUX");
  // Programs started from a pane inherit TMUX, another terminal emulator included, so it does not
  // settle the matter alone: with TERM=xterm and no TERM_PROGRAM the answer is false.
  if (tmux == nullptr || tmux[0] == '\0') return false;
  const char* program = std::getenv("TERM_PROGRAM");
  const char* type = std::getenv("TERM");
  // getenv may return null, and a string_view must not be built from that.
  const std::string_view term = type != nullptr ? type : "";
  return (program != nullptr && std::strcmp(program, "tmux") == 0) ||
         term.starts_with("screen") || term.starts_with("tmux");
}

TerminalCapabilities LoadedCapabilities(bool insideTmux) {
  using terminfo::String;
  using terminfo::Template;
  TerminalCapabilities c;
  c.cursorAddress = Template("cup");
  c.columnAddress = Template("hpa");
  c.rowAddress = Template("vpa");
  c.up = Template("cuu");
  c.down = Template("cud");
  c.left = Template("cub");
  c.right = Template("cuf");
  c.upOne = String("cuu1");
  c.downOne = String("cud1");
  c.leftOne = String("cub1");
  c.rightOne = String("cuf1");
  c.carriageReturn = String("cr");
  c.home = String("home");
  c.clearScreen = String("clear");
  c.clearToLineEnd = String("el");
  c.eraseCharacters = Template("ech");
  c.scrollRegion = Template("csr");
  c.scrollForward = String("ind");
  c.scrollForwardBy = Template("indn");
  c.scrollReverse = String("ri");
  c.scrollReverseBy = Template("rin");
  c.insertLine = String("il1");
  c.deleteLine = String("dl1");
  c.insertLines = Template("il");
  c.deleteLines = Template("dl");
  c.repeatCharacter = Template("rep");
  c.backColourErase = terminfo::Flag("bce");
  c.autoMargins = terminfo::Flag("am");
  c.lateWrap = terminfo::Flag("xenl");
  c.plain = String("sgr0");
  c.bold = String("bold");
  c.reverse = String("rev");
  c.underline = String("smul");
  c.blink = String("blink");
  c.foreground = Template("setaf");
  c.background = Template("setab");
  c.ownColours = String("op");
  c.lineDrawingOn = String("smacs");
  c.lineDrawingOff = String("rmacs");
  c.lineDrawingEnable = String("enacs");
  c.lineDrawingMap = String("acsc");
  c.enterFullScreen = String("smcup");
  c.leaveFullScreen = String("rmcup");
  c.keypadOn = String("smkx");
  c.keypadOff = String("rmkx");
  c.cursorHidden = String("civis");
  c.cursorNormal = String("cnorm");
  c.bell = String("bel");
  if (insideTmux) {
    c.backColourErase = true;
    // Writes the character once and has it repeated count - 1 times: '-' and 10 give "-" and then
    // ESC [ 9 b. A template from the entry is kept.
    if (c.repeatCharacter.empty()) c.repeatCharacter = kTmuxRepeat;
    if (c.eraseCharacters.empty()) c.eraseCharacters = kTmuxErase;
  }
  return c;
}

}  // namespace quire::platform::terminal
