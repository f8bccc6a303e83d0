/*
 * Fills the set of terminal capabilities from terminfo, then adjusts it for what the description
 * leaves out. One table ties each terminfo name to the member that holds it, and both loading and
 * the list of lacking capabilities walk that table, so a new string needs just one more row. The
 * adjustments come after the table is read, since they compare with or fill in what it gave.
 */
#include "platform/terminal/terminal_capabilities.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/terminal/terminfo.h"

namespace quire::platform::terminal {
namespace {

// What tmux implements of the standard control functions, in the forms it
// takes them.
constexpr const char* kTmuxRepeat = "%p1%c\x1b[%p2%{1}%-%db";
// Filled with 5 this gives ESC [ 5 X, which erases five cells from the cursor on without moving
// it.
constexpr const char* kTmuxErase = "\x1b[%p1%dX";
constexpr const char* kReverseOff = "\x1b[27m";

// The strings by their terminfo names; templates keep their parameters and
// padding marks for terminfo::Fill.
struct Named {
  const char* name;
  std::string TerminalCapabilities::*member;
  // Picks the terminfo call that reads the string. A string with parameters needs true here, so
  // that they are still there when terminfo::Fill puts the numbers in.
  bool isTemplate;
};
using C = TerminalCapabilities;
// The order matters only to LackedCapabilities, which reports names in it.
constexpr Named kStrings[] = {
    {"cup", &C::cursorAddress, true},  {"hpa", &C::columnAddress, true},   {"vpa", &C::rowAddress, true},
    {"cuu", &C::up, true},             {"cud", &C::down, true},            {"cub", &C::left, true},
    {"cuf", &C::right, true},          {"cuu1", &C::upOne, false},         {"cud1", &C::downOne, false},
    {"cub1", &C::leftOne, false},      {"cuf1", &C::rightOne, false},      {"cr", &C::carriageReturn, false},
    {"home", &C::home, false},         {"clear", &C::clearScreen, false},  {"el", &C::clearToLineEnd, false},
    {"ech", &C::eraseCharacters, true}, {"csr", &C::scrollRegion, true},   {"ind", &C::scrollForward, false},
    {"indn", &C::scrollForwardBy, true}, {"ri", &C::scrollReverse, false}, {"rin", &C::scrollReverseBy, true},
    {"il1", &C::insertLine, false},    {"dl1", &C::deleteLine, false},     {"il", &C::insertLines, true},
    {"dl", &C::deleteLines, true},     {"rep", &C::repeatCharacter, true}, {"ich1", &C::insertCharacter, false},
    {"ich", &C::insertCharacters, true}, {"smir", &C::insertModeOn, false}, {"rmir", &C::insertModeOff, false},
    {"sgr0", &C::plain, false},
    {"bold", &C::bold, false},         {"rev", &C::reverse, false},        {"smul", &C::underline, false},
    {"blink", &C::blink, false},       {"setaf", &C::foreground, true},    {"setab", &C::background, true},
    {"op", &C::ownColours, false},     {"smacs", &C::lineDrawingOn, false}, {"rmacs", &C::lineDrawingOff, false},
    {"enacs", &C::lineDrawingEnable, false}, {"acsc", &C::lineDrawingMap, false},
    {"smcup", &C::enterFullScreen, false}, {"rmcup", &C::leaveFullScreen, false},
    {"smkx", &C::keypadOn, false},     {"rmkx", &C::keypadOff, false},     {"civis", &C::cursorHidden, false},
    {"cnorm", &C::cursorNormal, false}, {"bel", &C::bell, false},
};
struct NamedFlag {
  const char* name;
  bool TerminalCapabilities::*member;
};
constexpr NamedFlag kFlags[] = {{"bce", &C::backColourErase}, {"am", &C::autoMargins}, {"xenl", &C::lateWrap}};

// The extended capability of synchronized output: its parameter 1 begins
// an update, 2 ends it.
constexpr const char* kSync = "Sync";

}  // namespace

// TMUX alone does not settle it, because a terminal window started from a tmux pane inherits the
// variable. TERM_PROGRAM or TERM has to agree: with TMUX set, TERM as xterm-256color and another
// TERM_PROGRAM, the answer is false.
bool RunningInsideTmux() {
  const char* tmux = std::getenv("TMUX");
  if (tmux == nullptr || tmux[0] == '\0') return false;
  const char* program = std::getenv("TERM_PROGRAM");
  const char* type = std::getenv("TERM");
  // A string_view must not be built from a null pointer, so an unset TERM becomes an empty name
  // that matches no prefix.
  const std::string_view term = type != nullptr ? type : "";
  return (program != nullptr && std::strcmp(program, "tmux") == 0) ||
         term.starts_with("screen") || term.starts_with("tmux");
}

TerminalCapabilities LoadedCapabilities(bool insideTmux) {
  TerminalCapabilities c;
  for (const Named& named : kStrings) {
    c.*named.member = named.isTemplate ? terminfo::Template(named.name) : terminfo::String(named.name);
  }
  for (const NamedFlag& flag : kFlags) c.*flag.member = terminfo::Flag(flag.name);
  // Standout that is reverse ends as reverse does, where its end is SGR 27
  // and not a reset of everything.
  if (terminfo::String("smso") == c.reverse && terminfo::String("rmso") == kReverseOff) c.reverseOff = kReverseOff;
  const char* type = std::getenv("TERM");
  const std::string_view term = type != nullptr ? type : "";
  // Judged by the start of TERM, so variants such as xterm-256color count too.
  c.lineDrawingInUtf8 = term.starts_with("xterm") || term.starts_with("tmux") || term.starts_with("screen");
  const std::string sync = terminfo::Template(kSync);
  // One template yields both codes, told apart by the parameter.
  c.synchronizedBegin = terminfo::Fill(sync, 1);
  c.synchronizedEnd = terminfo::Fill(sync, 2);
  if (insideTmux) {
    // Set whatever the description says, while the two strings below only fill gaps, so a form the
    // description gives wins.
    c.backColourErase = true;
    // The template prints the character once and asks for one repeat fewer than the count: x with
    // 10 gives x, then ESC [ 9 b.
    if (c.repeatCharacter.empty()) c.repeatCharacter = kTmuxRepeat;
    if (c.eraseCharacters.empty()) c.eraseCharacters = kTmuxErase;
  }
  return c;
}

// Works on the capabilities as passed in, so one filled in for tmux does not count as lacking.
// Strings come first, then flags that are false, then synchronized output.
std::vector<std::string> LackedCapabilities(const TerminalCapabilities& capabilities) {
  std::vector<std::string> lacked;
  for (const Named& named : kStrings) {
    if ((capabilities.*named.member).empty()) lacked.emplace_back(named.name);
  }
  for (const NamedFlag& flag : kFlags) {
    if (!(capabilities.*flag.member)) lacked.emplace_back(flag.name);
  }
  // Checked apart, because synchronized output has no row in the table; its begin code stands for
  // both.
  if (capabilities.synchronizedBegin.empty()) lacked.emplace_back(kSync);
  return lacked;
}

}  // namespace quire::platform::terminal
