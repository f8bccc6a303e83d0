/*
 * Runs a contender in a pseudo-terminal, plays keys to it and turns what comes back into times,
 * byte counts and resource figures. Each measurement starts a fresh process, and those that type
 * keys first wait for the first screen. Times are taken from the moment bytes arrived, so the
 * settling wait does not count. A contender that does not answer as expected raises a
 * runtime_error. MeasureCommands stands apart: it runs plain commands with no terminal.
 */
#include "compare/measures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "compare/pty_process.h"

namespace quire::bench {

namespace {

// A screen counts as drawn once the program has sent nothing for this long;
// the time of its last byte is what is measured, not the wait.
constexpr int kSettleMs = 40;
// Long enough for a whole-book scan of either program.
constexpr int kSearchLimitMs = 10000;
// The reader's failure message stays 1.5 s; wait well beyond.
constexpr int kMessageLimitMs = 4000;

// Waits for the first screen and checks that one came.
PtyProcess::Burst FirstScreen(PtyProcess& process) {
  PtyProcess::Burst screen = process.WaitQuiet(kSettleMs);
  if (screen.bytes == 0) throw std::runtime_error("no first screen from " + std::to_string(process.Pid()));
  return screen;
}

// Waiting for quiet takes in the echo of these keys, so it cannot be counted in the next burst.
void Type(PtyProcess& process, const std::string& keys) {
  process.Send(keys);
  process.WaitQuiet(kSettleMs);
}

}  // namespace

StartUpSample MeasureStartUp(const Contender& who, const Setup& setup) {
  PtyProcess process(who.command, setup.environment);
  const PtyProcess::Burst screen = FirstScreen(process);
  StartUpSample sample;
  // With the last byte at 6 ms, the wait ends only at about 46 ms, but the sample is 6.
  sample.firstScreenMs = Milliseconds(process.Started(), screen.lastByte);
  sample.bytes = screen.bytes;
  // Output and peak memory are taken before the quit key, so the bytes sent on leaving are not
  // part of the screen.
  sample.screen = process.Output();
  sample.peakKb = process.PeakResidentKb();
  const Clock::time_point quit = Clock::now();
  process.Send(who.quit);
  sample.quitMs = Milliseconds(quit, process.WaitExit());
  // Read after the exit, so that it covers the whole run, quitting included.
  sample.cpuMs = process.CpuMs();
  return sample;
}

double MeasureSpawnFloor(const Setup& setup) {
  PtyProcess process({setup.spawnFloor}, setup.environment);
  return Milliseconds(process.Started(), process.WaitExit());
}

SearchSample MeasureQuireSearch(const Setup& setup) {
  const Contender& who = setup.quire;
  PtyProcess process(who.command, setup.environment);
  FirstScreen(process);
  Type(process, "f");
  Type(process, setup.absentKey);
  process.Send("\r");
  if (!process.WaitFor("Search:").found) throw std::runtime_error("no scope question");
  // The rest of the question must be drawn before the clock starts, or its bytes would fall into
  // the timed search.
  process.WaitQuiet(kSettleMs);

  SearchSample sample;
  const Clock::time_point start = Clock::now();
  process.Send("\r");  // Enter keeps the whole book as the scope
  const PtyProcess::Burst found = process.WaitFor("search unsuccessful", kSearchLimitMs);
  if (!found.found) throw std::runtime_error("no failure message");
  sample.searchMs = Milliseconds(start, found.matched);

  // The message stays while the reader sleeps; the status bars come back
  // after it, and the first of their bytes marks the end.
  process.WaitQuiet(kSettleMs);
  // The baseline is taken once the message has been drawn, so the search and its drawing are not
  // charged to the wait. The second reading below comes after the status bars are back and
  // includes their redraw.
  const long ticks = process.CpuTicks();
  const long switches = process.VoluntarySwitches();
  const PtyProcess::Burst back = process.WaitForBytes(kMessageLimitMs);
  sample.messageShownMs = Milliseconds(found.matched, back.matched);
  process.WaitQuiet(kSettleMs);
  sample.messageTicks = process.CpuTicks() - ticks;
  sample.messageSwitches = process.VoluntarySwitches() - switches;
  sample.peakKb = process.PeakResidentKb();
  process.Send(who.quit);
  process.WaitExit();
  return sample;
}

SearchSample MeasureLessSearch(const Setup& setup) {
  const Contender& who = setup.less;
  PtyProcess process(who.command, setup.environment);
  FirstScreen(process);
  Type(process, "/");
  Type(process, setup.absentKey);

  SearchSample sample;
  const Clock::time_point start = Clock::now();
  process.Send("\r");
  const PtyProcess::Burst found = process.WaitFor("Pattern not found", kSearchLimitMs);
  if (!found.found) throw std::runtime_error("no failure message from the pager");
  sample.searchMs = Milliseconds(start, found.matched);
  process.WaitQuiet(kSettleMs);
  sample.peakKb = process.PeakResidentKb();
  // less holds its message until Return is pressed; only then is the quit key sent as a command.
  Type(process, "\r");
  process.Send(who.quit);
  process.WaitExit();
  return sample;
}

KeyBytes MeasureKeyBytes(const Contender& who, const Setup& setup, int repeats) {
  PtyProcess process(who.command, setup.environment);
  FirstScreen(process);
  KeyBytes bytes;
  auto press = [&](const std::string& key, std::vector<double>& into, std::vector<double>* ms) {
    for (int i = 0; i < repeats; ++i) {
      // The clock is read before the key is sent, so the time covers the whole way there and back.
      const Clock::time_point sent = Clock::now();
      process.Send(key);
      const PtyProcess::Burst burst = process.WaitQuiet(kSettleMs);
      into.push_back(static_cast<double>(burst.bytes));
      if (ms != nullptr) ms->push_back(Milliseconds(sent, burst.lastByte));
    }
  };
  // Each key goes on from where the last one left the book, so both contenders must get the same
  // order.
  press(who.lineDown, bytes.lineDown, &bytes.lineDownMs);
  press(who.pageDown, bytes.pageDown, nullptr);
  press(who.repaint, bytes.repaint, nullptr);
  process.Send(who.quit);
  process.WaitExit();
  return bytes;
}

IdleSample MeasureIdle(const Contender& who, const Setup& setup, int seconds) {
  PtyProcess process(who.command, setup.environment);
  FirstScreen(process);
  IdleSample sample;
  const long ticks = process.CpuTicks();
  const long switches = process.VoluntarySwitches();
  // The quiet time is the whole window, 10000 ms for 10 s; the usual 40 ms would end the wait
  // almost at once.
  sample.bytes = process.WaitQuiet(seconds * 1000, seconds * 1000).bytes;
  sample.ticks = process.CpuTicks() - ticks;
  sample.switches = process.VoluntarySwitches() - switches;
  process.Send(who.quit);
  process.WaitExit();
  return sample;
}

double MeasureCommands(const std::vector<Command>& commands) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  for (const Command& command : commands) {
    std::vector<char*> argv;
    // The pointers lead into the strings of command, which must outlive the spawn. The list has to
    // end in a null pointer.
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int status = 0;
    // The order matters: waitpid needs a pid from a successful spawn, and WEXITSTATUS means
    // something only after WIFEXITED. posix_spawn takes argv[0] as a path, and the children get
    // this program's own environment, not the setup's.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      throw std::runtime_error("failed: " + command[0]);
    }
  }
  const Clock::time_point end = Clock::now();
  posix_spawn_file_actions_destroy(&actions);
  return Milliseconds(start, end);
}

}  // namespace quire::bench
