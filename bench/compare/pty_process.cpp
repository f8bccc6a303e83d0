/*
 * Runs a child program on a pseudo-terminal and times what it writes there. The constructor opens
 * the master side and forks; the child makes the slave side its controlling terminal and standard
 * streams. Output then comes in through ReadSome, which appends it to one growing buffer and
 * stamps its arrival, while the Wait functions differ in when they stop reading. The counters
 * under /proc need the process to exist still, so they are read before WaitExit reaps it; the CPU
 * time is set only by WaitExit.
 */
#include "compare/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quire::bench {

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

namespace {

// The pointers borrow the strings' storage, so the vector passed in must outlive them unchanged.
// execve finds the end of each list by the closing null.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Rounds up, so 0 means the deadline has passed: 0.4 ms left gives 1, and poll never spins with a
// zero timeout just before the end.
int RemainingMs(Clock::time_point deadline) {
  const double left = Milliseconds(Clock::now(), deadline);
  return left <= 0 ? 0 : static_cast<int>(left) + 1;
}

}  // namespace

PtyProcess::PtyProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                       int columns, int rows) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  const std::string slaveName = ptsname(master_);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // Set before fork, so the program finds the right size at its first query.
  ioctl(master_, TIOCSWINSZ, &size);

  // Everything the child needs is prepared before fork.
  std::vector<char*> argv = Pointers(command);
  std::vector<char*> envp = Pointers(environment);
  started_ = Clock::now();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // Only a session leader without a controlling terminal can take one, so setsid must precede
    // TIOCSCTTY.
    setsid();
    const int slave = open(slaveName.c_str(), O_RDWR);
    if (slave < 0) _exit(126);
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    if (slave > 2) close(slave);
    // execve does no PATH search, so the command's first string must be a path; the given
    // environment replaces the driver's own.
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
}

PtyProcess::~PtyProcess() {
  if (!ended_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void PtyProcess::Send(std::string_view keys) {
  while (!keys.empty()) {
    const ssize_t n = write(master_, keys.data(), keys.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    keys.remove_prefix(static_cast<size_t>(n));
  }
}

// A timeout also returns true, with bytes and at untouched, so callers check their own deadline.
// bytes is added to, not reset.
bool PtyProcess::ReadSome(int timeoutMs, size_t& bytes, Clock::time_point& at) {
  pollfd fd{master_, POLLIN, 0};
  const int ready = poll(&fd, 1, timeoutMs);
  if (ready <= 0) return true;
  char buffer[65536];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return n < 0 && errno == EINTR;  // EIO: the terminal's other side is closed
  at = Clock::now();
  output_.append(buffer, static_cast<size_t>(n));
  bytes += static_cast<size_t>(n);
  return true;
}

PtyProcess::Burst PtyProcess::WaitQuiet(int quietMs, int limitMs) {
  Burst burst;
  burst.lastByte = Clock::now();
  const Clock::time_point deadline = burst.lastByte + std::chrono::milliseconds(limitMs);
  for (;;) {
    const size_t before = burst.bytes;
    const int wait = std::min(quietMs, RemainingMs(deadline));
    if (!ReadSome(wait, burst.bytes, burst.lastByte)) break;
    // The elapsed time is checked as well because ReadSome can come back early without data, when
    // a signal interrupts it. A program that writes nothing ends the wait after quietMs, counted
    // from the call.
    if (burst.bytes == before && Milliseconds(burst.lastByte, Clock::now()) >= quietMs) break;
    if (RemainingMs(deadline) == 0) break;
  }
  return burst;
}

PtyProcess::Burst PtyProcess::WaitFor(std::string_view text, int limitMs) {
  Burst burst;
  const size_t from = output_.size();
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  while (RemainingMs(deadline) > 0) {
    if (!ReadSome(RemainingMs(deadline), burst.bytes, burst.lastByte)) break;
    // Searches everything since the call, not just the last piece, so a text split between two
    // reads is still found.
    if (output_.find(text, from) != std::string::npos) {
      burst.found = true;
      burst.matched = burst.lastByte;
      break;
    }
  }
  return burst;
}

PtyProcess::Burst PtyProcess::WaitForBytes(int limitMs) {
  Burst burst;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  while (burst.bytes == 0 && RemainingMs(deadline) > 0) {
    if (!ReadSome(RemainingMs(deadline), burst.bytes, burst.lastByte)) break;
  }
  burst.found = burst.bytes > 0;
  burst.matched = burst.lastByte;
  return burst;
}

Clock::time_point PtyProcess::WaitExit(int limitMs) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  size_t bytes = 0;
  Clock::time_point at{};
  // Draining the output lets a program finish that would otherwise block on a full terminal
  // buffer.
  while (RemainingMs(deadline) > 0 && ReadSome(RemainingMs(deadline), bytes, at)) {
  }
  if (RemainingMs(deadline) == 0) kill(pid_, SIGKILL);
  rusage usage{};
  wait4(pid_, nullptr, 0, &usage);
  const Clock::time_point ended = Clock::now();
  // Keeps the destructor from signalling a process id that is already reaped and may belong to
  // another process.
  ended_ = true;
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  cpuMs_ = ms(usage.ru_utime) + ms(usage.ru_stime);
  return ended;
}

long PtyProcess::CpuTicks() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string text;
  std::getline(stat, text);
  // Fields after the command name, which is in parentheses and may hold blanks.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  // The text after the parenthesis starts at field 3, the state; fields 14 and 15 are user and
  // system time.
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) {
      stime = std::atol(field.c_str());
      break;
    }
  }
  return utime + stime;
}

long PtyProcess::StatusField(std::string_view name) const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // Matching from the line start through the colon keeps voluntary_ctxt_switches from picking up
    // the nonvoluntary line.
    if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == ':') {
      return std::atol(line.c_str() + name.size() + 1);
    }
  }
  return -1;
}

long PtyProcess::VoluntarySwitches() const { return StatusField("voluntary_ctxt_switches"); }

long PtyProcess::PeakResidentKb() const { return StatusField("VmHWM"); }

}  // namespace quire::bench
