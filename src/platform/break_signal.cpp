#include "platform/break_signal.h"

#include <csignal>

namespace quire::platform {

namespace {

// A signal flag: the one kind of state a signal handler can share.
volatile std::sig_atomic_t g_breakSignalled = 0;

}  // namespace

bool BreakSignalled() { return g_breakSignalled != 0; }
void NoteBreakSignal() { g_breakSignalled = 1; }
void ClearBreakSignal() { g_breakSignalled = 0; }

}  // namespace quire::platform
