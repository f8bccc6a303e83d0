/*
 * Turns signals into flags and a readable pipe, and gives the terminal back when a fatal signal
 * ends the program. Handlers reach their state through the globals here, which the constructor
 * readies before it installs them. The main loop waits on the pipe, drains it and then takes the
 * flags. In that order a signal arriving in between still leaves a byte for the next wait.
 */
#include "platform/terminal/signal_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "host/fatal_signals.h"
#include "host/unfinished_file.h"
#include "platform/break_signal.h"

namespace quire::platform::terminal {
namespace {

// What the handlers see. Signal handlers can reach nothing else.
volatile sig_atomic_t g_resizeSignalled = 0;
volatile sig_atomic_t g_stopSignalled = 0;
volatile sig_atomic_t g_continueSignalled = 0;
int g_wakeWrite = -1;

// Filled in ahead of time, with the reset sequence in a fixed buffer, because a handler must not
// allocate memory. The descriptor has to stay open while this is armed.
struct CrashRestore {
  volatile sig_atomic_t armed = 0;
  int fd = -1;
  termios modes{};
  char reset[256] = {};
  size_t length = 0;
};
CrashRestore g_crash;

void Wake() {
  if (g_wakeWrite >= 0) {
    const char byte = 0;
    // A full pipe makes the write fail instead of blocking; it is readable already, so the result
    // does not matter.
    [[maybe_unused]] ssize_t written = write(g_wakeWrite, &byte, 1);
  }
}

void OnBreakSignal(int signal) {
  // The handler may run between a failed call and the check of its errno, which the write in Wake
  // could change.
  const int savedErrno = errno;
  NoteBreakSignal(signal);
  Wake();
  errno = savedErrno;
}

void OnResizeSignal(int) {
  const int savedErrno = errno;
  g_resizeSignalled = 1;
  Wake();
  errno = savedErrno;
}

void OnStopSignal(int) {
  const int savedErrno = errno;
  g_stopSignalled = 1;
  Wake();
  errno = savedErrno;
}

void OnContinueSignal(int) {
  const int savedErrno = errno;
  g_continueSignalled = 1;
  Wake();
  errno = savedErrno;
}

// An output file in the making is removed first. Installed with
// SA_RESETHAND, so raising the signal again gets its default
// action (a core dump or the end of the process) once the terminal is back.
void OnCrashSignal(int signal) {
  host::RemoveUnfinishedFile();
  if (g_crash.armed) {
    // Cleared first, so that a second fatal signal during the restore does not start it again.
    g_crash.armed = 0;
    [[maybe_unused]] ssize_t written = write(g_crash.fd, g_crash.reset, g_crash.length);
    tcsetattr(g_crash.fd, TCSANOW, &g_crash.modes);
  }
  // SA_NODEFER leaves the signal unblocked here, so it takes effect within this call.
  raise(signal);
}

void Install(int signal, void (*handler)(int), int flags, struct sigaction* old) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, old);
}

}  // namespace

SignalGuard::SignalGuard() {
  int fds[2];
  // Should this fail, the flags still work but nothing wakes a wait. Close-on-exec keeps the pipe
  // out of programs started from here.
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeRead_ = fds[0];
    g_wakeWrite = fds[1];
  }
  // Flags are cleared before their handlers go in; the other way round, a signal arriving in
  // between would be lost.
  ClearBreakSignal();
  g_resizeSignalled = 0;
  // No SA_RESTART: a break must end a blocking call at once.
  for (size_t i = 0; i < kBreakSignals.size(); ++i) {
    Install(kBreakSignals[i], OnBreakSignal, 0, &oldBreak_[i]);
  }
  Install(SIGWINCH, OnResizeSignal, SA_RESTART, &oldResize_);
  g_stopSignalled = 0;
  g_continueSignalled = 0;
  Install(SIGTSTP, OnStopSignal, SA_RESTART, &oldStop_);
  Install(SIGCONT, OnContinueSignal, SA_RESTART, &oldContinue_);
  for (size_t i = 0; i < kCrashSignals.size(); ++i) {
    Install(kCrashSignals[i], OnCrashSignal, SA_RESETHAND | SA_NODEFER, &oldCrash_[i]);
  }
  // The other fatal signals end the program as a crash does, once the
  // terminal is back; one ignored from the start stays ignored.
  for (size_t i = 0; i < host::kOtherFatalSignals.size(); ++i) {
    sigaction(host::kOtherFatalSignals[i], nullptr, &oldFatal_[i]);
    if (oldFatal_[i].sa_handler == SIG_IGN) continue;
    Install(host::kOtherFatalSignals[i], OnCrashSignal, SA_RESETHAND | SA_NODEFER, nullptr);
  }
  // Saved before the call below changes it, for the destructor to put back.
  sigaction(SIGXFSZ, nullptr, &oldFileSize_);
  host::IgnoreFileSizeLimitSignal();
}

SignalGuard::~SignalGuard() {
  DisarmCrashRestore();
  sigaction(SIGXFSZ, &oldFileSize_, nullptr);
  for (size_t i = 0; i < host::kOtherFatalSignals.size(); ++i) {
    sigaction(host::kOtherFatalSignals[i], &oldFatal_[i], nullptr);
  }
  for (size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], &oldCrash_[i], nullptr);
  sigaction(SIGCONT, &oldContinue_, nullptr);
  sigaction(SIGTSTP, &oldStop_, nullptr);
  sigaction(SIGWINCH, &oldResize_, nullptr);
  for (size_t i = 0; i < kBreakSignals.size(); ++i) sigaction(kBreakSignals[i], &oldBreak_[i], nullptr);
  // Closed only after the old handlers are back, or Wake could write to a closed or reused
  // descriptor.
  if (g_wakeWrite >= 0) {
    close(g_wakeWrite);
    g_wakeWrite = -1;
  }
  if (wakeRead_ >= 0) close(wakeRead_);
}

// The qualified name matters: unqualified, the method would call itself.
bool SignalGuard::BreakSignalled() { return platform::BreakSignalled(); }

bool SignalGuard::TakeResizeSignal() {
  if (g_resizeSignalled == 0) return false;
  // Cleared before the caller reads the size, so a later change sets it again; several changes
  // before this call count as one.
  g_resizeSignalled = 0;
  return true;
}

bool SignalGuard::TakeStopSignal() {
  if (g_stopSignalled == 0) return false;
  g_stopSignalled = 0;
  return true;
}

bool SignalGuard::TakeContinueSignal() {
  if (g_continueSignalled == 0) return false;
  g_continueSignalled = 0;
  return true;
}

void SignalGuard::StopJob() {
  struct sigaction ours {};
  Install(SIGTSTP, SIG_DFL, 0, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  // If blocked, the raised signal would stay pending and the job would run on.
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  // Resumed.
  sigaction(SIGTSTP, &ours, nullptr);
  // Drops a request that came in before the stop, which would otherwise stop the job a second
  // time.
  g_stopSignalled = 0;
}

void SignalGuard::DrainWake() const {
  if (wakeRead_ < 0) return;
  char bytes[64];
  // Ends when the empty non-blocking pipe makes read fail.
  while (read(wakeRead_, bytes, sizeof bytes) > 0) {
  }
}

void SignalGuard::ArmCrashRestore(int fd, const termios& modes, std::string_view reset) {
  // Armed goes to 0 first and to 1 last, because the crash handler uses the other fields only
  // while it is set.
  g_crash.armed = 0;
  g_crash.fd = fd;
  g_crash.modes = modes;
  // A sequence longer than the buffer is cut: of 300 bytes, 256 are kept.
  g_crash.length = std::min(reset.size(), sizeof g_crash.reset);
  std::copy_n(reset.data(), g_crash.length, g_crash.reset);
  g_crash.armed = 1;
}

void SignalGuard::DisarmCrashRestore() { g_crash.armed = 0; }

}  // namespace quire::platform::terminal
