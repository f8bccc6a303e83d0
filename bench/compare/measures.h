#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace quire::bench {

using Command = std::vector<std::string>;

// How the two readers are run: the same terminal type, locale and size for
// both, and the keys each understands for the same action.
struct Contender {
  Command command;
  std::string pageDown;   // one page on
  std::string lineDown;   // one line on
  std::string repaint;    // a full repaint (the reader's colour change, or the pager's own)
  std::string quit;
};

struct Setup {
  Contender quire;
  Contender less;
  std::vector<std::string> environment;
  std::string absentKey;   // a word the book does not hold
  std::string spawnFloor;  // a program that ends at once
};

// From the start of the process to the last byte of its first screen, and
// from the quit key to the end of the process.
struct StartUpSample {
  double firstScreenMs = 0;
  double quitMs = 0;
  double cpuMs = 0;    // user and system CPU time of the whole run
  size_t bytes = 0;    // bytes of the first screen
  std::string screen;  // the first screen as sent
  long peakKb = 0;     // high-water mark of resident memory before quitting
};
StartUpSample MeasureStartUp(const Contender& who, const Setup& setup);

// A program that ends at once, started and reaped the same way: what every
// start-up costs before the program's own work.
double MeasureSpawnFloor(const Setup& setup);

// From the key that starts a whole-book search for the absent key to the
// failure message on the screen; for the reader also what the 1.5 s the
// message stays cost in CPU time and in wake-ups.
struct SearchSample {
  double searchMs = 0;
  long peakKb = 0;            // after the search, before quitting
  double messageShownMs = 0;  // reader: from the message to the status bars
  long messageTicks = -1;     // reader: CPU ticks used meanwhile
  long messageSwitches = -1;  // reader: voluntary context switches meanwhile
};
SearchSample MeasureQuireSearch(const Setup& setup);
SearchSample MeasureLessSearch(const Setup& setup);

// Bytes written to the terminal for each of `repeats` presses of each key,
// from the first screen on: line down, page down, then the repaint; and for
// line down the time from the key to the last byte of its answer.
struct KeyBytes {
  std::vector<double> lineDown, pageDown, repaint;
  std::vector<double> lineDownMs;
};
KeyBytes MeasureKeyBytes(const Contender& who, const Setup& setup, int repeats);

// CPU ticks and bytes written while the program waits for a key.
struct IdleSample {
  long ticks = -1;
  size_t bytes = 0;
  long switches = -1;
};
IdleSample MeasureIdle(const Contender& who, const Setup& setup, int seconds);

// Whole-process time of running the commands one after the other, each
// without a terminal and with its output thrown away: coding the book source
// into an image, then binding it into a reader.
double MeasureCommands(const std::vector<Command>& commands);

}  // namespace quire::bench
