#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quire::bench {

using Clock = std::chrono::steady_clock;

// Milliseconds between two clock readings.
double Milliseconds(Clock::time_point from, Clock::time_point to);

// One program running on a pseudo-terminal of a given size: the driver types
// keys into it and reads everything it writes to the terminal, noting when
// each piece arrived, so that it can tell how long the program took to draw
// and how many bytes it sent.
class PtyProcess {
 public:
  PtyProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment,
             int columns = 80, int rows = 25);
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  // When the program was started (just before fork).
  Clock::time_point Started() const { return started_; }
  pid_t Pid() const { return pid_; }

  void Send(std::string_view keys);

  // What a read up to a quiet spell or up to a text gave.
  struct Burst {
    size_t bytes = 0;                // bytes that arrived
    Clock::time_point lastByte{};    // when the last of them arrived
    Clock::time_point matched{};     // when the awaited text was complete
    bool found = false;              // the awaited text came (WaitFor)
  };

  // Reads until nothing has arrived for quietMs (or limitMs passed).
  Burst WaitQuiet(int quietMs, int limitMs = 10000);
  // Reads until the output since this call holds text (or limitMs passed).
  Burst WaitFor(std::string_view text, int limitMs = 10000);
  // Reads until anything arrives (or limitMs passed).
  Burst WaitForBytes(int limitMs = 10000);

  // Everything the program wrote so far.
  const std::string& Output() const { return output_; }

  // Reads the rest of the output and reaps the program; returns when it
  // ended. Its CPU time is then known.
  Clock::time_point WaitExit(int limitMs = 10000);
  // User and system CPU time of the whole run, in milliseconds.
  double CpuMs() const { return cpuMs_; }

  // Read from the process's entries under /proc while it runs: CPU time used
  // so far in clock ticks (user + system), voluntary context switches, and
  // the high-water mark of its resident memory since it started the program
  // (the driver's own pages, shared before exec, do not count).
  long CpuTicks() const;
  long VoluntarySwitches() const;
  long PeakResidentKb() const;

 private:
  long StatusField(std::string_view name) const;
  // Reads what is there within timeoutMs; false at end of output.
  bool ReadSome(int timeoutMs, size_t& bytes, Clock::time_point& at);

  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  Clock::time_point started_{};
  std::string output_;
  double cpuMs_ = 0;
};

}  // namespace quire::bench
