#pragma once
#include <array>
#include <csignal>

namespace quire::host {

// The signals besides the break (INT, TERM, HUP), the crash signals and
// SIGXFSZ whose default action ends the process: a program that leaves
// something behind it (a terminal in full-screen mode, an unfinished file)
// sets it right before it lets one of them end it.
inline constexpr std::array kOtherFatalSignals = {SIGUSR1, SIGUSR2,   SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM,
                                                  SIGPROF, SIGSYS,    SIGTRAP, SIGIO,   SIGPWR,  SIGSTKFLT};

// SIGXFSZ, the file-size limit, ignored: a write past the limit then fails
// (EFBIG) and is reported and cleaned up like any failed write.
inline void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace quire::host
