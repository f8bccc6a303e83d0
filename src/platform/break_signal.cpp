#include "platform/break_signal.h"

#include <csignal>

namespace quire::platform {

namespace {

// A signal flag: the one kind of state a signal handler can share.
volatile std::sig_atomic_t g_breakSignal = 0;

}  // namespace

bool BreakSignalled() { return g_breakSignal != 0; }
void NoteBreakSignal(int signal) { g_breakSignal = signal; }
void ClearBreakSignal() { g_breakSignal = 0; }
int BreakSignalNumber() { return g_breakSignal; }

void EndByBreakSignal() {
  const int signal = g_breakSignal;
  if (signal != SIGTERM && signal != SIGHUP) return;
  std::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(signal);
}

}  // namespace quire::platform
