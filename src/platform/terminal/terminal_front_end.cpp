#include "host/program_name.h"
#include "host/visible_text.h"
#include "platform/terminal/terminal_front_end.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

#include "platform/terminal/paint_summary.h"
#include "platform/pc_keys.h"
#include "platform/terminal/size_notice.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/terminal_too_small.h"
#include "platform/terminal/terminal_write.h"
#include "platform/terminal/terminfo.h"

namespace quire::platform::terminal {
namespace {

constexpr int kMaxRows = 255;

// The parameter of the cursor shape capability for a steady underline.
constexpr int kUnderlineShape = 4;

uint64_t MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

uint64_t MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}

// A key-waiting test this soon after one that found no key gets the same
// answer without asking the terminal: the text search tests every 80 lines,
// and a poll of the terminal each time cost as much as its scan. A key is
// seen at most this much later.
constexpr uint64_t kKeyLookIntervalUs = 1000;

// Q, q or Esc among the keys typed at the size notice.
bool QuitsAtNotice(KeyboardBuffer& keys) {
  while (!keys.Empty()) {
    const PcKey key = keys.Pop();
    if (key.character == 'q' || key.character == 'Q' || key.character == pc_keys::kEsc) return true;
  }
  return false;
}

// The wheel only when asked for (a program that takes the mouse takes the
// terminal's own selection with it) and where the terminal reports it.
bool WheelWanted() {
  const char* mouse = std::getenv("QUIRE_MOUSE");
  if (mouse == nullptr || std::string_view(mouse) != "on") return false;
  return !terminfo::String("kmous").empty() || !terminfo::String("XM").empty();
}

bool SameTerminal(int a, int b) {
  struct stat first {}, second {};
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(const codepage::CodePage& codePage) : codePage_(codePage) {
  std::string problem;
  trace_.OpenFromEnvironment(problem);
  if (!problem.empty()) WriteStandardError(host::ProgramName() + ": " + problem + "\n");
  OpenTerminal();
  haveModes_ = tcgetattr(outputFd_, &foundModes_) == 0;
  facts_ = ProbeTerminal(outputFd_);
  described_ = facts_.described;
}

void TerminalFrontEnd::OpenTerminal() {
  if (isatty(STDOUT_FILENO)) {
    outputFd_ = STDOUT_FILENO;
    if (isatty(STDIN_FILENO) && SameTerminal(STDIN_FILENO, STDOUT_FILENO)) {
      inputFd_ = STDIN_FILENO;
      return;
    }
    // The keyboard is the terminal the book is shown on, whatever standard
    // input is.
    const char* name = ttyname(STDOUT_FILENO);
    ownedFd_ = name != nullptr ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    inputFd_ = ownedFd_ >= 0 ? ownedFd_ : STDOUT_FILENO;
    return;
  }
  ownedFd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (ownedFd_ >= 0) {
    inputFd_ = outputFd_ = ownedFd_;
  } else {
    inputFd_ = STDIN_FILENO;
    outputFd_ = STDOUT_FILENO;
  }
}

TerminalFrontEnd::~TerminalFrontEnd() {
  Restore();
  session_.reset();
  if (described_) terminfo::Unload();
  if (ownedFd_ >= 0) close(ownedFd_);
}

DisplayFacts TerminalFrontEnd::Display() {
  DisplayFacts display;
  display.videoMode = facts_.depth == ColourDepth::kMonochrome ? 7 : 3;
  display.rows = static_cast<uint8_t>(facts_.rows > 0 ? std::min(facts_.rows, kMaxRows)
                                                      : kMinimumRows);
  display.egaVgaProbes = 0x7;
  return display;
}

void TerminalFrontEnd::GiveUp(std::string_view message, int columns, int rows) {
  Restore();
  session_.reset();
  WriteStandardError(message);
  throw TerminalTooSmall{columns, rows};
}

void TerminalFrontEnd::EnterFullScreen() {
  if (session_) {
    if (!session_->InFullScreen()) TakeTerminalAgain();
    return;
  }
  if (!haveModes_) GiveUp(host::ProgramName() + ": there is no terminal to show the book on.\n", 0, 0);
  TerminalSize size = SizeOf(outputFd_);
  if (size.columns == 0) size = {facts_.columns, facts_.rows};
  if (size.columns < kMinimumColumns || size.rows < kMinimumRows) {
    GiveUp(host::ProgramName() + ": the terminal is " + std::to_string(size.columns) + " x " +
               std::to_string(size.rows) + "; " + host::ProgramName() + " needs at least " +
               std::to_string(kMinimumColumns) + " x " + std::to_string(kMinimumRows) + ".\n",
           size.columns, size.rows);
  }
  if (!facts_.fullScreen) {
    const char* type = std::getenv("TERM");
    GiveUp(host::ProgramName() + ": cannot use the terminal type \"" + host::VisibleText(type ? type : "") + "\".\n",
           size.columns, size.rows);
  }
  const char* type = std::getenv("TERM");
  const bool insideTmux = RunningInsideTmux();
  CursorShapeCodes shapes = CursorShapeCodesFor(terminfo::StringWith("Ss", kUnderlineShape),
                                                type != nullptr ? type : "", insideTmux);
  TerminalCapabilities capabilities = LoadedCapabilities(insideTmux);
  if (trace_.On()) trace_.Lacks(type != nullptr ? type : "", LackedCapabilities(capabilities));
  session_ = std::make_unique<TerminalSession>(inputFd_, outputFd_, foundModes_, std::move(capabilities),
                                               facts_.depth, facts_.utf8, std::move(shapes), WheelWanted(),
                                               codePage_);
  session_->TraceTo(trace_);
  session_->Renderer().SetTerminalSize(size.columns, size.rows);
  session_->Enter();
  signals_.ArmCrashRestore(outputFd_, foundModes_, session_->ResetSequence(size.rows));
  size_ = size;
  // The size may have changed since Display() told the machine.
  const int rows = std::min(size.rows, kMaxRows);
  if (rows != Display().rows) newRows_ = rows;
}

bool TerminalFrontEnd::LastScreenStays() const { return !session_ || !session_->HasScreenOfItsOwn(); }

void TerminalFrontEnd::FollowSize() {
  if (!session_ || !session_->InFullScreen()) return;
  const TerminalSize size = SizeOf(outputFd_);
  if (size.columns <= 0 || size.rows <= 0) return;
  if (size.columns == size_.columns && size.rows == size_.rows) return;
  size_ = size;
  ScreenRenderer& renderer = session_->Renderer();
  renderer.SetTerminalSize(size.columns, size.rows);
  signals_.ArmCrashRestore(outputFd_, foundModes_, session_->ResetSequence(size.rows));
  tooSmall_ = size.columns < kMinimumColumns || size.rows < kMinimumRows;
  if (tooSmall_) {
    renderer.ShowNotice(SizeNoticeLines(size.columns, size.rows, kMinimumColumns, kMinimumRows, host::ProgramName()));
  } else {
    renderer.Repaint();
    newRows_ = std::min(size.rows, kMaxRows);
  }
  Send(tooSmall_ ? "resize, too small" : "resize");
}

void TerminalFrontEnd::Suspend() {
  if (!session_ || !session_->InFullScreen()) {
    signals_.StopJob();
    return;
  }
  Restore();
  signals_.StopJob();
  SignalGuard::TakeContinueSignal();
  TakeTerminalAgain();
}

void TerminalFrontEnd::TakeTerminalAgain() {
  session_->Enter();
  signals_.ArmCrashRestore(outputFd_, foundModes_, session_->ResetSequence(size_.rows));
  // The terminal may have changed size meanwhile; either way it is painted
  // again in full.
  const TerminalSize size = size_;
  FollowSize();
  if (size.columns == size_.columns && size.rows == size_.rows) {
    if (tooSmall_) {
      session_->Renderer().ShowNotice(
          SizeNoticeLines(size_.columns, size_.rows, kMinimumColumns, kMinimumRows, host::ProgramName()));
    } else {
      session_->Renderer().Repaint();
    }
    Send("resumed");
  }
}

void TerminalFrontEnd::FollowJobControl() {
  if (SignalGuard::TakeStopSignal()) Suspend();
  if (SignalGuard::TakeContinueSignal() && session_ && session_->InFullScreen()) {
    // Stopped by a signal that cannot be caught: the shell has had the
    // terminal in its own modes since.
    TakeTerminalAgain();
  }
}

void TerminalFrontEnd::Send(std::string_view occasion) {
  const PaintSummary summary = session_->Renderer().TakeSummary();
  session_->Present(trace_.On() ? std::string(occasion) + ": " + DescribePaint(summary) : std::string());
}

void TerminalFrontEnd::TraceKeys(KeyboardBuffer& buffer, size_t had) const {
  // Round the buffer once: the keys stay in their order.
  const size_t size = buffer.Size();
  for (size_t i = 0; i < size; ++i) {
    const PcKey key = buffer.Pop();
    if (i >= had) trace_.Key(key);
    buffer.Push(key);
  }
}

void TerminalFrontEnd::Present(const ScreenView& view) {
  EnterFullScreen();
  FollowJobControl();
  if (SignalGuard::TakeResizeSignal()) FollowSize();
  if (tooSmall_) {
    session_->Renderer().Keep(view);
  } else {
    session_->Renderer().Paint(view);
    Send("present");
  }
}

void TerminalFrontEnd::CollectKeys(KeyboardBuffer& buffer, bool wait) {
  if (BreakRequested()) return;
  if (!session_ || !session_->InFullScreen()) {
    // Keys can be read one by one only in full-screen mode.
    if (!wait) return;
    EnterFullScreen();
  }
  if (!wait && MonotonicMicroseconds() - lastFruitlessLookUs_ < kKeyLookIntervalUs) return;
  for (;;) {
    FollowJobControl();
    if (SignalGuard::TakeResizeSignal()) FollowSize();
    // Keys typed at the notice are dropped: nobody saw what they would do.
    // But Q and Esc quit, as the notice says.
    const bool taking = !tooSmall_;
    KeyboardBuffer unseen;
    KeyboardBuffer& keys = taking ? buffer : unseen;
    const size_t had = keys.Size();
    const KeyReader::Outcome outcome = session_->Keys().ReadAvailable(keys);
    if (trace_.On()) TraceKeys(keys, had);
    if (outcome.breakRequested || outcome.terminalGone) breakRequested_ = true;
    // No key or field can take a character the book cannot show: it is
    // refused aloud rather than lost in silence.
    if (outcome.refused && taking) Bell();
    quitRequested_ = quitRequested_ || QuitsAtNotice(unseen);
    if (outcome.repaint && !BreakRequested()) {
      session_->Renderer().Repaint();
      Send("Ctrl-L");
    }
    if (outcome.suspend && !BreakRequested()) {
      Suspend();
      continue;  // keys typed after Ctrl-Z are still there
    }
    if (!wait && !outcome.gotKey) lastFruitlessLookUs_ = MonotonicMicroseconds();
    if ((outcome.gotKey && taking) || newRows_ != 0 || !wait || BreakRequested() || quitRequested_) return;
    WaitForInput();
  }
}

int TerminalFrontEnd::NewRows() { return std::exchange(newRows_, 0); }

void TerminalFrontEnd::WaitForInput() {
  pollfd fds[2] = {{inputFd_, POLLIN, 0}, {signals_.WakeFd(), POLLIN, 0}};
  const nfds_t count = signals_.WakeFd() >= 0 ? 2 : 1;
  if (poll(fds, count, -1) <= 0) return;  // a signal: the caller looks at the flags
  if (count == 2 && (fds[1].revents & POLLIN) != 0) signals_.DrainWake();
  NoteTerminalEnd(fds[0].revents);
}

// A hang-up or an error of the terminal; its end of input shows as a read
// of nothing, which the key reader takes for the terminal's end.
void TerminalFrontEnd::NoteTerminalEnd(short revents) {
  if ((revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) breakRequested_ = true;
}

void TerminalFrontEnd::Sleep(unsigned milliseconds) {
  const uint64_t end = MonotonicMilliseconds() + milliseconds;
  // The terminal only for its end: keys wait until the sleep is over.
  pollfd fds[2] = {{signals_.WakeFd(), POLLIN, 0}, {inputFd_, 0, 0}};
  for (;;) {
    if (BreakRequested()) return;
    FollowJobControl();
    if (SignalGuard::TakeResizeSignal()) FollowSize();
    const uint64_t now = MonotonicMilliseconds();
    if (now >= end) return;
    if (poll(fds, 2, static_cast<int>(end - now)) > 0) {
      if ((fds[0].revents & POLLIN) != 0) signals_.DrainWake();
      if ((fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) breakRequested_ = true;
    }
  }
}

uint64_t TerminalFrontEnd::NowMilliseconds() { return MonotonicMilliseconds(); }

void TerminalFrontEnd::Bell() {
  if (session_ && session_->InFullScreen()) {
    session_->Beep();
  } else {
    WriteToTerminal(outputFd_, "\a");
  }
}

bool TerminalFrontEnd::BreakRequested() {
  return breakRequested_ || SignalGuard::BreakSignalled();
}

void TerminalFrontEnd::Restore() {
  signals_.DisarmCrashRestore();
  if (!session_ || !session_->InFullScreen()) return;
  session_->Leave();
}

void TerminalFrontEnd::WriteStandardOutput(std::string_view text) { WriteToTerminal(STDOUT_FILENO, text); }

void TerminalFrontEnd::WriteStandardError(std::string_view text) { WriteToTerminal(STDERR_FILENO, text); }

}  // namespace quire::platform::terminal
