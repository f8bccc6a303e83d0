#include "platform/program_name.h"
#include "platform/terminal/terminal_front_end.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include "platform/terminal/curses_session.h"
#include "platform/terminal/size_notice.h"
#include "platform/terminal/terminal_too_small.h"

namespace quire::platform::terminal {
namespace {

constexpr int kMaxRows = 255;

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
}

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

}  // namespace

TerminalFrontEnd::TerminalFrontEnd() {
  // The character set only: number formats stay those of the C locale.
  std::setlocale(LC_CTYPE, "");
  if (!isatty(inputFd_) || !isatty(outputFd_)) {
    ownedFd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (ownedFd_ >= 0) inputFd_ = outputFd_ = ownedFd_;
  }
  haveModes_ = tcgetattr(outputFd_, &foundModes_) == 0;
  facts_ = ProbeTerminal(outputFd_);
}

TerminalFrontEnd::~TerminalFrontEnd() {
  Restore();
  session_.reset();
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
    session_->Resume();
    return;
  }
  if (!haveModes_) GiveUp(ProgramName() + ": there is no terminal to show the book on.\n", 0, 0);
  TerminalSize size = SizeOf(outputFd_);
  if (size.columns == 0) size = {facts_.columns, facts_.rows};
  if (size.columns < kMinimumColumns || size.rows < kMinimumRows) {
    GiveUp(ProgramName() + ": the terminal is " + std::to_string(size.columns) + " x " +
               std::to_string(size.rows) + "; " + ProgramName() + " needs at least " +
               std::to_string(kMinimumColumns) + " x " + std::to_string(kMinimumRows) + ".\n",
           size.columns, size.rows);
  }
  if (facts_.fullScreen) {
    session_ = std::make_unique<CursesSession>(inputFd_, outputFd_, facts_.depth, facts_.utf8);
  }
  if (!session_ || !session_->Started()) {
    const char* type = std::getenv("TERM");
    GiveUp(ProgramName() + ": cannot use the terminal type \"" + (type ? type : "") + "\".\n",
           size.columns, size.rows);
  }
  signals_.ArmCrashRestore(outputFd_, foundModes_, session_->ResetSequence());
  size_ = size;
  // The size may have changed since Display() told the machine.
  const int rows = std::min(size.rows, kMaxRows);
  if (rows != Display().rows) newRows_ = rows;
}

void TerminalFrontEnd::FollowSize() {
  if (!session_) return;
  const TerminalSize size = SizeOf(outputFd_);
  if (size.columns <= 0 || size.rows <= 0) return;
  if (size.columns == size_.columns && size.rows == size_.rows) return;
  size_ = size;
  session_->Resize(size.columns, size.rows);
  tooSmall_ = size.columns < kMinimumColumns || size.rows < kMinimumRows;
  if (tooSmall_) {
    session_->Painter().ShowNotice(
        SizeNoticeLines(size.columns, size.rows, kMinimumColumns, kMinimumRows, ProgramName()));
    return;
  }
  session_->Painter().Repaint();
  newRows_ = std::min(size.rows, kMaxRows);
}

void TerminalFrontEnd::Present(const ScreenView& view) {
  EnterFullScreen();
  if (SignalGuard::TakeResizeSignal()) FollowSize();
  if (tooSmall_) {
    session_->Painter().Keep(view);
  } else {
    session_->Painter().Paint(view);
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
    if (SignalGuard::TakeResizeSignal()) FollowSize();
    // Keys typed at the notice are dropped: nobody saw what they would do.
    const bool taking = !tooSmall_;
    KeyboardBuffer unseen;
    const KeyReader::Outcome outcome = session_->Keys().ReadAvailable(taking ? buffer : unseen);
    if (outcome.resized) FollowSize();
    if (outcome.breakRequested) breakRequested_ = true;
    if (!wait && !outcome.gotKey) lastFruitlessLookUs_ = MonotonicMicroseconds();
    if ((outcome.gotKey && taking) || newRows_ != 0 || !wait || BreakRequested()) return;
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

void TerminalFrontEnd::NoteTerminalEnd(short revents) {
  if ((revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    breakRequested_ = true;  // the terminal has gone
    return;
  }
  int waiting = 0;
  if ((revents & POLLIN) != 0 && ioctl(inputFd_, FIONREAD, &waiting) == 0 && waiting == 0) {
    breakRequested_ = true;  // end of input
  }
}

void TerminalFrontEnd::Sleep(unsigned milliseconds) {
  const uint64_t end = MonotonicMilliseconds() + milliseconds;
  pollfd wake = {signals_.WakeFd(), POLLIN, 0};
  for (;;) {
    if (BreakRequested()) return;
    if (SignalGuard::TakeResizeSignal()) FollowSize();
    const uint64_t now = MonotonicMilliseconds();
    if (now >= end) return;
    if (poll(&wake, wake.fd >= 0 ? 1 : 0, static_cast<int>(end - now)) > 0) signals_.DrainWake();
  }
}

uint64_t TerminalFrontEnd::NowMilliseconds() { return MonotonicMilliseconds(); }

void TerminalFrontEnd::Bell() {
  if (session_ && session_->InFullScreen()) {
    session_->Beep();
  } else {
    WriteAll(outputFd_, "\a");
  }
}

bool TerminalFrontEnd::BreakRequested() {
  return breakRequested_ || SignalGuard::BreakSignalled();
}

void TerminalFrontEnd::Restore() {
  signals_.DisarmCrashRestore();
  if (!session_ || !session_->InFullScreen()) return;
  session_->Leave();
  if (haveModes_) tcsetattr(outputFd_, TCSADRAIN, &foundModes_);
}

void TerminalFrontEnd::WriteStandardOutput(std::string_view text) { WriteAll(STDOUT_FILENO, text); }

void TerminalFrontEnd::WriteStandardError(std::string_view text) { WriteAll(STDERR_FILENO, text); }

}  // namespace quire::platform::terminal
