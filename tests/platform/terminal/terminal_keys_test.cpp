// Keys as terminals send them, read from a pseudo-terminal in raw mode: the
// terminal description's sequences, the look-up of modified keys by
// capability name, the Esc lookahead and mouse reports, for the common
// terminal types.
#include <pty.h>
#include <termios.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/pc_keys.h"
#include "platform/terminal/key_reader.h"
#include "platform/terminal/terminfo.h"

namespace quire::platform::terminal {
namespace {

using namespace pc_keys;

// What one pass of the reader gave, copied out to outlive its buffer. It stays empty when the
// terminal type cannot be loaded, so cases that expect keys fail too.
struct KeysRead {
  std::vector<PcKey> keys;
  bool breakRequested = false;
  bool repaint = false;
  bool suspend = false;
};

// The terminal side of a pseudo-terminal gets what the other side writes a
// moment later, not at once as a pipe does; on a busy machine, a long
// moment.
void WaitUntilReadable(int terminal, size_t count) {
  for (int tries = 0; tries < 30000; ++tries) {
    int waiting = 0;
    if (ioctl(terminal, FIONREAD, &waiting) == 0 && static_cast<size_t>(waiting) >= count) return;
    usleep(1000);
  }
  ADD_FAILURE() << count << " bytes never reached the terminal side";
}

// Reads the keys of the terminal type from a pseudo-terminal in raw mode
// (which, like a real terminal, passes all eight bits of a byte): sends the
// bytes and reads the keys they make. Characters are read as the C.UTF-8
// locale's, or, with ownUtf8, by the reader's own UTF-8 decoding in the C
// locale, as a reader whose locale name says UTF-8 reads them.
KeysRead ReadKeys(const char* type, const std::string& bytes, bool wheelReports = false, bool ownUtf8 = false,
                  const std::string& later = "") {
  const std::string locale = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, ownUtf8 ? "C" : "C.UTF-8");
  const char* oldType = std::getenv("TERM");
  const std::string savedType = oldType ? oldType : "";
  setenv("TERM", type, 1);

  KeysRead read;
  int master = -1, terminal = -1;
  EXPECT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
  termios raw{};
  tcgetattr(terminal, &raw);
  cfmakeraw(&raw);
  tcsetattr(terminal, TCSANOW, &raw);
  const bool described = terminfo::Load(terminal);
  EXPECT_TRUE(described) << type;
  if (described) {
    KeyReader reader(terminal, BuildKeyTable(), wheelReports, codepage::DefaultCodePage(), ownUtf8);
    // Later bytes come in a read of their own, well inside a delay long
    // enough for a busy machine.
    if (!later.empty()) reader.SetEscapeDelay(10000);
    EXPECT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    WaitUntilReadable(terminal, bytes.size());
    std::thread writer([&] {
      if (later.empty()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      EXPECT_EQ(write(master, later.data(), later.size()), static_cast<ssize_t>(later.size()));
    });
    KeyboardBuffer buffer;
    const KeyReader::Outcome outcome = reader.ReadAvailable(buffer);
    writer.join();
    // What the first reading left, read as the next keys.
    if (!later.empty()) reader.ReadAvailable(buffer);
    read.breakRequested = outcome.breakRequested;
    read.repaint = outcome.repaint;
    read.suspend = outcome.suspend;
    while (!buffer.Empty()) read.keys.push_back(buffer.Pop());
    terminfo::Unload();
  }
  close(terminal);
  close(master);

  if (oldType) setenv("TERM", savedType.c_str(), 1); else unsetenv("TERM");
  std::setlocale(LC_CTYPE, locale.c_str());
  return read;
}

struct Case {
  const char* name;
  // A hex escape in a literal takes in the hex digits that follow it, so ESC and the letter c are
  // written as two adjoining literals. Run together they would be the single escape 1bc, too large
  // for a char.
  std::string bytes;
  std::vector<PcKey> keys;
};

void Check(const char* type, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    for (const bool ownUtf8 : {false, true}) {
      const KeysRead read = ReadKeys(type, c.bytes, false, ownUtf8);
      EXPECT_EQ(read.keys, c.keys) << type << ": " << c.name << (ownUtf8 ? " (own UTF-8)" : " (locale)");
      EXPECT_FALSE(read.breakRequested) << type << ": " << c.name;
    }
  }
}

// What every terminal sends the same way.
const std::vector<Case> kCommon = {
    {"letter", "q", {Plain('q')}},
    {"Enter as carriage return", "\r", {Plain(kEnter)}},
    {"Enter as line feed", "\n", {Plain(kEnter)}},
    {"Backspace as delete", "\x7f", {Plain(kBackspace)}},
    {"Backspace as Ctrl-H", "\b", {Plain(kBackspace)}},
    {"Tab", "\t", {Plain(kTab)}},
    {"Esc alone", "\x1b", {Plain(kEsc)}},
    {"Alt-C", "\x1b" "c", {Alt('c')}},
    {"Alt-C then a letter", "\x1b" "cx", {Alt('c'), Plain('x')}},
    {"Alt-Esc dropped", "\x1b\x1b", {}},
    {"Alt-1", "\x1b" "1", {Extended(120)}},
    {"Alt-minus and Alt-equals", "\x1b-\x1b=", {Extended(130), Extended(131)}},
    {"Alt-Space is a blank", "\x1b ", {Plain(' ')}},
    {"Alt-Enter dropped, the next key kept", "\x1b\rq", {Plain('q')}},
    {"Alt-Backspace, Alt-slash, Alt-comma dropped", "\x1b\x7f\x1b/\x1b,", {}},
    {"Alt-PgDn dropped", "\x1b\x1b[6~", {}},
    {"PgUp", "\x1b[5~", {Extended(kPgUp)}},
    {"PgDn", "\x1b[6~", {Extended(kPgDn)}},
    {"Ins", "\x1b[2~", {Extended(kIns)}},
    {"Del", "\x1b[3~", {Extended(kDel)}},
    {"F6", "\x1b[17~", {F(6)}},
    {"F10", "\x1b[21~", {F(10)}},
    {"typed e acute", "\xc3\xa9", {Plain(130)}},
    {"keys typed ahead stay in order", "ab\r", {Plain('a'), Plain('b'), Plain(kEnter)}},
    {"keypad Enter", "\x1bOM", {Plain(kEnter)}},
    {"keypad digits in application mode", "\x1bOp\x1bOq\x1bOw\x1bOy",
     {Plain('0'), Plain('1'), Plain('7'), Plain('9')}},
    {"keypad signs in application mode", "\x1bOj\x1bOk\x1bOl\x1bOm\x1bOn\x1bOo",
     {Plain('*'), Plain('+'), Plain(','), Plain('-'), Plain('.'), Plain('/')}},
    {"Alt-O alone", "\x1bO", {Alt('o')}},
    {"Alt-[ alone dropped", "\x1b[", {}},
    {"unnamed keypad key dropped", "\x1bOZx", {Plain('x')}},
    {"unnamed modified key dropped", "\x1b[1;6Ax", {Plain('x')}},
    {"a byte that is no UTF-8 dropped alone", "\xda" "b\xe9" "c", {Plain('b'), Plain('c')}},
    {"a character cut short dropped alone", "\xe2\x94" "x", {Plain('x')}},
    {"a key after a byte that is no UTF-8", "\xe9\x1b[6~", {Extended(kPgDn)}},
    // Mouse reports another program left switched on: a click at column
    // 49, row 5 in each protocol, then a key.
    {"mouse report, X10", "\x1b[M Q%x", {Plain('x')}},
    {"mouse report, X10 far right", "\x1b[M#\xff\xc8x", {Plain('x')}},
    {"mouse report, SGR", "\x1b[<0;49;5Mx\x1b[<0;49;5m", {Plain('x')}},
    {"mouse report, urxvt", "\x1b[32;49;5Mx", {Plain('x')}},
};

// Sequences shared by xterm and tmux; Home and End are left out because the two differ there. The
// number after the semicolon is one more than the sum of the modifiers, Shift 1, Alt 2 and Ctrl 4:
// in ESC [21;5~ the 21 is F10 and 5 less 1 is Ctrl, so the key is Ctrl-F10.
const std::vector<Case> kXterm = {
    {"Up", "\x1bOA", {Extended(kUp)}},
    {"Down", "\x1bOB", {Extended(kDown)}},
    {"Right", "\x1bOC", {Extended(kRight)}},
    {"Left", "\x1bOD", {Extended(kLeft)}},
    {"F1", "\x1bOP", {F(1)}},
    {"F4", "\x1bOS", {F(4)}},
    {"F5", "\x1b[15~", {F(5)}},
    {"Shift-F1", "\x1b[1;2P", {ShiftF(1)}},
    {"Shift-F3", "\x1b[1;2R", {ShiftF(3)}},
    {"Shift-F10", "\x1b[21;2~", {ShiftF(10)}},
    {"Ctrl-F1", "\x1b[1;5P", {CtrlF(1)}},
    {"Ctrl-F10", "\x1b[21;5~", {CtrlF(10)}},
    {"Alt-F1", "\x1b[1;3P", {AltF(1)}},
    {"Alt-F2", "\x1b[1;3Q", {AltF(2)}},
    {"Alt-F10", "\x1b[21;3~", {AltF(10)}},
    {"Ctrl-PgUp", "\x1b[5;5~", {Extended(kCtrlPgUp)}},
    {"Ctrl-PgDn", "\x1b[6;5~", {Extended(kCtrlPgDn)}},
    {"Shift-Tab", "\x1b[Z", {Extended(kShiftTab)}},
    {"Esc, F1 sent as Alt-F1", "\x1b\x1bOP", {AltF(1)}},
};

TEST(TerminalKeys, Xterm) {
  for (const char* type : {"xterm", "xterm-256color"}) {
    Check(type, kCommon);
    Check(type, kXterm);
    Check(type, {{"Home", "\x1bOH", {Extended(kHome)}}, {"End", "\x1bOF", {Extended(kEnd)}}});
  }
}

TEST(TerminalKeys, Tmux) {
  Check("tmux-256color", kCommon);
  Check("tmux-256color", kXterm);
  Check("tmux-256color",
        {{"Home", "\x1b[1~", {Extended(kHome)}}, {"End", "\x1b[4~", {Extended(kEnd)}}});
}

TEST(TerminalKeys, LinuxConsole) {
  // ESC and Tab cannot stand among the common cases: on the console the pair is Shift-Tab,
  // although Alt with Enter or Backspace is dropped.
  Check("linux", kCommon);
  // A shifted function key has a number of its own here and no modifier: 23 is Shift-F1, 25 is
  // Shift-F3. F1 and F5 carry a second bracket before their letter; taking that bracket for the
  // end of the sequence would leave the letter over as a typed key.
  Check("linux", {
                     {"Up", "\x1b[A", {Extended(kUp)}},
                     {"Left", "\x1b[D", {Extended(kLeft)}},
                     {"Home", "\x1b[1~", {Extended(kHome)}},
                     {"End", "\x1b[4~", {Extended(kEnd)}},
                     {"F1", "\x1b[[A", {F(1)}},
                     {"F5", "\x1b[[E", {F(5)}},
                     {"Shift-F1", "\x1b[23~", {ShiftF(1)}},
                     {"Shift-F2", "\x1b[24~", {ShiftF(2)}},
                     {"Shift-F3", "\x1b[25~", {ShiftF(3)}},
                     {"Shift-F10", "\x1b[34~", {ShiftF(10)}},
                     {"Shift-Tab", "\x1b\t", {Extended(kShiftTab)}},
                     {"Alt-F1 as Esc and F1", "\x1b\x1b[[A", {AltF(1)}},
                 });
}

// The vt100 entry names the cursor keys and PF1..PF4 only (and gives the
// keypad's codes to F5..F10): the keys of later terminals still arrive.
TEST(TerminalKeys, Vt100) {
  // The common list is not run whole, since it wants digits from keypad codes, and this entry
  // gives such codes to function keys. ESC O t shows which meaning wins: F5, the entry's, and not
  // the digit 4.
  Check("vt100", {
                     {"Up", "\x1bOA", {Extended(kUp)}},
                     {"Up in normal cursor mode", "\x1b[A", {Extended(kUp)}},
                     {"F1", "\x1bOP", {F(1)}},
                     {"PgUp", "\x1b[5~", {Extended(kPgUp)}},
                     {"PgDn", "\x1b[6~", {Extended(kPgDn)}},
                     {"Ins", "\x1b[2~", {Extended(kIns)}},
                     {"Del", "\x1b[3~", {Extended(kDel)}},
                     {"Home", "\x1b[1~", {Extended(kHome)}},
                     {"End", "\x1b[4~", {Extended(kEnd)}},
                     {"F6", "\x1b[17~", {F(6)}},
                     {"F10", "\x1b[21~", {F(10)}},
                     {"Ctrl-PgDn", "\x1b[6;5~", {Extended(kCtrlPgDn)}},
                     {"Shift-F3", "\x1b[1;2R", {ShiftF(3)}},
                     {"Shift-Tab", "\x1b[Z", {Extended(kShiftTab)}},
                     {"Backspace as Ctrl-H", "\b", {Plain(kBackspace)}},
                     {"Backspace as delete", "\x7f", {Plain(kBackspace)}},
                     {"Alt-C", "\x1b" "c", {Alt('c')}},
                     {"keypad 4 is the entry's F5", "\x1bOt", {F(5)}},
                 });
}

TEST(TerminalKeys, Rxvt) {
  Check("rxvt-unicode-256color", kCommon);
  // Ctrl shows in the last character here and not in a parameter: ESC [5~ is PgUp, ESC [5^ is
  // Ctrl-PgUp.
  Check("rxvt-unicode-256color", {
                                     {"Up", "\x1b[A", {Extended(kUp)}},
                                     {"Home", "\x1b[7~", {Extended(kHome)}},
                                     {"End", "\x1b[8~", {Extended(kEnd)}},
                                     {"F1", "\x1b[11~", {F(1)}},
                                     {"Shift-F3", "\x1b[25~", {ShiftF(3)}},
                                     {"Ctrl-PgUp", "\x1b[5^", {Extended(kCtrlPgUp)}},
                                     {"Ctrl-PgDn", "\x1b[6^", {Extended(kCtrlPgDn)}},
                                 });
}

// A terminal that sends what another entry describes (tmux or xterm under
// TERM=screen, tmux under TERM=xterm-256color) still gives its keys.
TEST(TerminalKeys, CommonSequencesTheEntryDoesNotName) {
  // A key may have several sequences at once: Home comes here in tmux's form and in xterm's, and
  // both must work under each entry below. Under linux, ESC [Z has to give Shift-Tab beside the
  // console's own ESC Tab.
  const std::vector<Case> xtermStyle = {
      {"Ctrl-PgUp", "\x1b[5;5~", {Extended(kCtrlPgUp)}},
      {"Ctrl-PgDn", "\x1b[6;5~", {Extended(kCtrlPgDn)}},
      {"Shift-F3", "\x1b[1;2R", {ShiftF(3)}},
      {"Shift-F10", "\x1b[21;2~", {ShiftF(10)}},
      {"Ctrl-F10", "\x1b[21;5~", {CtrlF(10)}},
      {"Alt-F1", "\x1b[1;3P", {AltF(1)}},
      {"Alt-F9", "\x1b[20;3~", {AltF(9)}},
      {"Home as tmux sends it", "\x1b[1~", {Extended(kHome)}},
      {"End as tmux sends it", "\x1b[4~", {Extended(kEnd)}},
      {"Home as xterm sends it", "\x1bOH", {Extended(kHome)}},
      {"Up in normal cursor mode", "\x1b[A", {Extended(kUp)}},
      {"Shift-Tab", "\x1b[Z", {Extended(kShiftTab)}},
      {"F1", "\x1bOP", {F(1)}},
      {"F4", "\x1bOS", {F(4)}},
  };
  Check("screen", xtermStyle);
  Check("xterm-256color", xtermStyle);
  Check("linux", xtermStyle);
  Check("rxvt-unicode-256color", {{"Ctrl-F1", "\x1b[11^", {CtrlF(1)}},
                                  {"Ctrl-F10", "\x1b[21^", {CtrlF(10)}}});
}

// A turn of the wheel is three Alt-F1 or Alt-F9 keys (the page's line up
// and down, which no question takes) with wheel reports on, in each form of
// report; clicks and releases stay no keys.
TEST(TerminalKeys, WheelReports) {
  const std::vector<PcKey> up(3, AltF(1)), down(3, AltF(9));
  struct WheelCase {
    const char* name;
    std::string bytes;
    std::vector<PcKey> on;
  };
  const std::vector<WheelCase> cases = {
      {"X10 wheel up", "\x1b[M`Q%", up},
      {"X10 wheel down", "\x1b[MaQ%", down},
      {"SGR wheel up", "\x1b[<64;49;5M", up},
      {"SGR wheel down", "\x1b[<65;49;5M", down},
      {"urxvt wheel down", "\x1b[97;49;5M", down},
      {"SGR click and release", "\x1b[<0;49;5M\x1b[<0;49;5m", {}},
      {"X10 click", "\x1b[M Q%", {}},
      {"SGR wheel with Shift", "\x1b[<68;49;5M", {}},
      {"urxvt button past any number", "\x1b[99999999999;1;1M", {}},
      {"SGR button past any number", "\x1b[<99999999999;1;1M", {}},
  };
  for (const WheelCase& c : cases) {
    for (const bool on : {true, false}) {
      std::vector<PcKey> expected = on ? c.on : std::vector<PcKey>{};
      expected.push_back(Plain('x'));
      const KeysRead read = ReadKeys("xterm-256color", c.bytes + "x", on);
      EXPECT_EQ(read.keys, expected) << c.name << (on ? ", reports on" : ", reports off");
    }
  }
}

// Over a slow link a sequence may come in two reads: the rest, arriving
// within the Esc delay, still makes one key (or none) and no letters.
TEST(TerminalKeys, ASequenceSplitAcrossReadsIsOneKey) {
  const struct {
    const char* name;
    std::string first, later;
    std::vector<PcKey> keys;
  } cases[] = {
      {"PgDn after its Esc", "\x1b", "[6~x", {Extended(kPgDn), Plain('x')}},
      {"PgDn after its Esc [", "\x1b[", "6~x", {Extended(kPgDn), Plain('x')}},
      {"an unnamed modified key", "\x1b[1;6", "Ax", {Plain('x')}},
      {"a keypad key after Esc O", "\x1bO", "Mx", {Plain(kEnter), Plain('x')}},
      {"a mouse report", "\x1b[<0;4", "9;5Mx", {Plain('x')}},
      {"a wheel report", "\x1b[<6", "4;49;5Mx", {AltF(1), AltF(1), AltF(1), Plain('x')}},
  };
  for (const auto& c : cases) {
    const KeysRead read = ReadKeys("xterm-256color", c.first, true, false, c.later);
    EXPECT_EQ(read.keys, c.keys) << c.name;
  }
}

// Ctrl-L and Ctrl-Z belong to the terminal: never keys of the reader.
TEST(TerminalKeys, CtrlLAndCtrlZAreNoKeys) {
  const KeysRead repaint = ReadKeys("xterm-256color", "a\x0c" "b");
  EXPECT_TRUE(repaint.repaint);
  EXPECT_EQ(repaint.keys, (std::vector<PcKey>{Plain('a'), Plain('b')}));
  // Unlike Ctrl-L, Ctrl-Z ends the pass, so the b already waiting is not read.
  const KeysRead suspend = ReadKeys("xterm-256color", "a\x1a" "b");
  EXPECT_TRUE(suspend.suspend);
  EXPECT_EQ(suspend.keys, std::vector<PcKey>{Plain('a')}) << "the reading stops there";
}

TEST(TerminalKeys, CtrlCStopsTheReadingWithABreak) {
  // In the second input the byte DA would open a two-byte character. The Ctrl-C after it must not
  // be used up as the missing byte: DA is dropped, the break still comes, and the a typed before
  // is kept.
  for (const std::string& bytes : {std::string("a\x03" "b"), std::string("a\xda\x03" "b")}) {
    const KeysRead read = ReadKeys("xterm-256color", bytes);
    EXPECT_TRUE(read.breakRequested) << bytes;
    EXPECT_EQ(read.keys, std::vector<PcKey>{Plain('a')}) << bytes;
  }
}

}  // namespace
}  // namespace quire::platform::terminal
