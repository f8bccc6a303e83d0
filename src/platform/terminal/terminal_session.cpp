#include "platform/terminal/terminal_session.h"

#include <unistd.h>

#include <utility>

#include "platform/terminal/terminal_write.h"
#include "platform/terminal/terminfo.h"

namespace quire::platform::terminal {
namespace {

// The modes found with everything that would change a byte on its way in
// or out turned off: keys arrive one by one as typed (Ctrl-C, Ctrl-Z and
// Ctrl-S among them), nothing is echoed, a line feed only moves down.
termios RawModes(const termios& found) {
  termios raw = found;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

// Button presses and releases reported, in the form with decimal numbers
// where the terminal has it; switched off in the other order.
constexpr const char* kMouseReportsOn = "\x1b[?1000h\x1b[?1006h";
constexpr const char* kMouseReportsOff = "\x1b[?1006l\x1b[?1000l";

}  // namespace

TerminalSession::TerminalSession(int inputFd, int outputFd, const termios& found,
                                 TerminalCapabilities capabilities, ColourDepth depth, bool utf8,
                                 CursorShapeCodes shapes, bool mouse, const codepage::CodePage& codePage)
    : outputFd_(outputFd),
      found_(found),
      caps_(capabilities),
      shapes_(shapes),
      mouse_(mouse),
      renderer_(std::move(capabilities), depth, utf8, std::move(shapes), codePage),
      keys_(inputFd, BuildKeyTable(), mouse, codePage, utf8) {}

TerminalSession::~TerminalSession() { Leave(); }

void TerminalSession::Enter() {
  const termios raw = RawModes(found_);
  tcsetattr(outputFd_, TCSADRAIN, &raw);
  std::string& out = renderer_.Output();
  out += caps_.enterFullScreen;
  out += caps_.lineDrawingEnable;
  out += caps_.keypadOn;
  if (mouse_) out += kMouseReportsOn;
  renderer_.Forget();
  inFullScreen_ = true;
}

void TerminalSession::Leave() {
  if (!inFullScreen_) return;
  renderer_.GiveBack();
  std::string& out = renderer_.Output();
  if (mouse_) out += kMouseReportsOff;
  out += caps_.keypadOff;
  out += caps_.leaveFullScreen;
  Send("leaving full-screen mode");
  tcsetattr(outputFd_, TCSADRAIN, &found_);
  inFullScreen_ = false;
}

void TerminalSession::Beep() {
  renderer_.Output() += caps_.bell.empty() ? std::string("\a") : caps_.bell;
  Send("the bell");
}

void TerminalSession::TraceTo(const TerminalTrace& trace) {
  trace_ = &trace;
  keys_.TraceTo(trace);
}

void TerminalSession::Present(std::string_view why) {
  std::string& out = renderer_.Output();
  if (!out.empty() && !caps_.synchronizedBegin.empty()) {
    out.insert(0, caps_.synchronizedBegin);
    out += caps_.synchronizedEnd;
  }
  Send(why);
}

void TerminalSession::Send(std::string_view why) {
  std::string& out = renderer_.Output();
  if (trace_ != nullptr && trace_->On() && !out.empty()) trace_->Sent(why, out);
  WriteToTerminal(outputFd_, out);
  out.clear();
}

std::string TerminalSession::ResetSequence(int rows) const {
  return caps_.synchronizedEnd + caps_.plain + caps_.ownColours + terminfo::Fill(caps_.scrollRegion, 0, rows - 1) +
         caps_.cursorNormal + (mouse_ ? kMouseReportsOff : "") + caps_.keypadOff +
         caps_.leaveFullScreen + shapes_.own;
}

}  // namespace quire::platform::terminal
