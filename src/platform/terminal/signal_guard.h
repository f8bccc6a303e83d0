#pragma once
#include <signal.h>
#include <termios.h>

#include <array>
#include <string_view>

namespace quire::platform::terminal {

// The process's handlers for the break signals (INT, TERM, HUP), the
// terminal's change of size (WINCH) and the crash signals (SEGV, BUS, FPE,
// ILL, ABRT, QUIT), installed for the life of the object; the handlers found
// are put back when it goes. One at a time.
//
// A break or a change of size only sets a flag and makes WakeFd readable, so
// that a wait in poll ends at once. A crash signal, while a terminal is armed, writes the
// terminal's reset sequence and puts its saved modes back before the signal
// takes its default course: nothing else is safe inside a signal handler.
class SignalGuard {
 public:
  SignalGuard();
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  static bool BreakSignalled();
  // True once after the terminal changed size.
  static bool TakeResizeSignal();

  // Readable once a signal has arrived; -1 when no pipe could be made.
  // DrainWake empties it after a wait, so that the next wait blocks again.
  int WakeFd() const { return wakeRead_; }
  void DrainWake() const;

  void ArmCrashRestore(int fd, const termios& modes, std::string_view reset);
  void DisarmCrashRestore();

 private:
  static constexpr std::array<int, 3> kBreakSignals = {SIGINT, SIGTERM, SIGHUP};
  static constexpr std::array<int, 6> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE,
                                                       SIGILL,  SIGABRT, SIGQUIT};

  int wakeRead_ = -1;
  std::array<struct sigaction, kBreakSignals.size()> oldBreak_{};
  struct sigaction oldResize_{};
  std::array<struct sigaction, kCrashSignals.size()> oldCrash_{};
};

}  // namespace quire::platform::terminal
