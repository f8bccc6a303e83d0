#pragma once
#include <signal.h>
#include <termios.h>

#include <array>
#include <string_view>

#include "host/fatal_signals.h"

namespace quire::platform::terminal {

// The process's handlers for the break signals (INT, TERM, HUP), the
// terminal's change of size (WINCH), job control (TSTP, CONT), the crash
// signals (SEGV, BUS, FPE, ILL, ABRT, QUIT) and the other fatal signals
// (USR1, ALRM, PIPE, XCPU, ...; handled as crash signals), with XFSZ
// ignored so that a write past the file-size limit fails as any write
// does, installed for the life of the object; the handlers found are put
// back when it goes. One at a time.
//
// A break, a change of size, a request to stop and a resumption only set a
// flag and make WakeFd readable, so that a wait in poll ends at once; the
// front end stops the job itself once the terminal is given back. A crash signal, while a terminal is armed, writes the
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
  // True once after a request to stop the job (SIGTSTP).
  static bool TakeStopSignal();
  // True once after the job was resumed (SIGCONT), however it was stopped.
  static bool TakeContinueSignal();
  // Stops the job as the shell's job control expects, returning once it is
  // resumed.
  void StopJob();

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
  struct sigaction oldStop_{};
  struct sigaction oldContinue_{};
  std::array<struct sigaction, kCrashSignals.size()> oldCrash_{};
  std::array<struct sigaction, host::kOtherFatalSignals.size()> oldFatal_{};
  struct sigaction oldFileSize_{};
};

}  // namespace quire::platform::terminal
