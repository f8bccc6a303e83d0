// quire_compare: runs the reader and the pager side by side on the same book
// in pseudo-terminals of 80 x 25 and prints a table of medians and ratios:
// start-up, whole-book search, bytes written per key, memory, idle CPU,
// binding time, and the in-process figures of the benchmark program.
//
//   quire_compare --quire READER --text BOOK.txt [--less PAGER]
//                 [--bench-json FILE] [--bind BIND SOURCE] [--floor CURSES_PROGRAM]
//                 [--c-floor C_PROGRAM]
//                 [--runs N] [--idle-seconds N] [--only SECTION,...]
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "compare/bench_results.h"
#include "compare/measures.h"

namespace {

using namespace quire::bench;

// An empty benchJson, floor, cFloor or bind leaves out the rows that need it. Only quire and text
// must be given.
struct Options {
  std::string quire, less = "less", text, benchJson, floor, cFloor;
  std::string bind, source;
  int runs = 21;
  int idleSeconds = 10;
  std::string only;  // comma-separated sections; empty for all
  bool record = false;  // the reading record on, in a state folder of the scratch home
};

// Exit status 2 marks a bad command line, apart from the 1 that main returns when a section could
// not be measured.
[[noreturn]] void Usage() {
  std::cerr << "usage: quire_compare --quire READER --text BOOK.txt [--less PAGER] [--bench-json FILE]\n"
               "                     [--floor CURSES_PROGRAM] [--c-floor C_PROGRAM]\n"
               "                     [--bind BIND SOURCE] [--runs N] [--idle-seconds N]\n"
               "                     [--only startup,search,keys,idle,bind] [--record]\n";
  std::exit(2);
}

Options Parse(int argc, char** argv) {
  Options options;
  // Takes the word after the option and moves the caller's index onto it, so the loop's own ++i
  // then steps past it. With --runs at index 3, it returns argv[4] and the loop goes on at 5.
  auto value = [&](int& i) -> std::string {
    if (i + 1 >= argc) Usage();
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--quire") {
      options.quire = value(i);
    } else if (option == "--less") {
      options.less = value(i);
    } else if (option == "--floor") {
      options.floor = value(i);
    } else if (option == "--c-floor") {
      options.cFloor = value(i);
    } else if (option == "--text") {
      options.text = value(i);
    } else if (option == "--bench-json") {
      options.benchJson = value(i);
    } else if (option == "--bind") {
      // These two calls each consume a word, so their order is the order on the command line:
      // program first, then source.
      options.bind = value(i);
      options.source = value(i);
    } else if (option == "--runs") {
      // atoi gives 0 for a word that is no number, so "abc" and "-3" both become 1. At least one
      // run keeps the sample lists from being empty, for which Median would return 0 and spoil the
      // ratios.
      options.runs = std::max(1, std::atoi(value(i).c_str()));
    } else if (option == "--only") {
      // The commas at both ends let main look for a whole name: "search,keys" is kept as
      // ",search,keys," and matches ",keys,".
      options.only = "," + value(i) + ",";
    } else if (option == "--record") {
      options.record = true;
    } else if (option == "--idle-seconds") {
      options.idleSeconds = std::max(1, std::atoi(value(i).c_str()));
    } else {
      Usage();
    }
  }
  if (options.quire.empty() || options.text.empty()) Usage();
  return options;
}

// Sorts its own copy, so the caller's samples keep their order. An even count gives the mean of
// the middle two: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2.5. No samples give 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Format(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// One line of the table. `met` is empty where the row has no goal of its own.
struct Row {
  // The cells are finished text, and the sections fill them by position, so a change in the order
  // of these fields would move values into the wrong columns without a compile error.
  std::string measure, quire, other, ratio, goal, met;
};

// The verdict is only a cell of the table. A goal that is missed does not change the exit status.
std::string Verdict(bool met) { return met ? "yes" : "NO"; }

// Writes a Markdown table. Cells go out as they are, so a '|' inside one would split it into two
// columns.
void Print(const std::vector<Row>& rows) {
  std::cout << "| Measure | Quire | Compared with | Ratio | Goal | Met |\n"
               "|---|---:|---:|---:|---|---|\n";
  for (const Row& row : rows) {
    std::cout << "| " << row.measure << " | " << row.quire << " | " << row.other << " | " << row.ratio
              << " | " << row.goal << " | " << row.met << " |\n";
  }
}

// The program of that name on the search path, or the name itself when it
// is a path already.
std::string FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "";
  // Tries the folders from left to right and takes the first hit. For "/usr/bin:/bin" start is 0,
  // then 9; the last folder has no colon after it, so end becomes the length, 13, and start
  // becomes 14, which ends the loop.
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return name;
}

// With the record on, the reader keeps its record as readers run it, in the
// scratch home's state folder.
std::vector<std::string> Environment(const std::string& home, bool record) {
  // The scratch home keeps the user's own settings and files out of the figures, and
  // LESSHISTFILE=- stops less from keeping a search history. Both contenders are given this same
  // list.
  return {"TERM=xterm-256color", "LANG=C.UTF-8",   "LC_ALL=C.UTF-8",
          "PATH=/usr/bin:/bin",  "HOME=" + home,   "LESSHISTFILE=-",
          record ? "XDG_STATE_HOME=" + home + "/state" : "QUIRE_STATE=off"};
}

// Keys as a terminal in keypad mode sends them; both programs ask for it.
Contender Reader(const std::string& path) { return {{path}, "\x1b[6~", "\x1bOB", "\x1b" "c", "q"}; }
Contender Pager(const std::string& path, const std::string& text, bool ignoreCase) {
  Command command{path};
  // -I ignores case even when the pattern has capitals. The weaker -i would turn case-sensitive
  // for a key such as "Jerusalem". Options go before the file name.
  if (ignoreCase) command.push_back("-I");
  command.push_back(text);
  return {command, "\x1b[6~", "\x1bOB", "r", "q"};
}



// What the sections share: the setups and what one section learns that
// another needs.
struct Run {
  Options options;
  Setup setup;        // the pager as it is started for reading
  Setup searchSetup;  // the pager with -I, case ignored as the reader does
  std::string home;
  BenchResults bench;
  // Stays 0 until StartUp has set it; Keys takes that 0 as a sign to measure the screen itself.
  double screenBytes = 0;  // the reader's first screen
  // Sections only append here. Main prints the rows at the end, so a section that fails midway
  // still shows what it had finished.
  std::vector<Row> rows;
};

// Start-up: the two programs and the spawn floor in turn, so that a drift of
// the machine's speed touches all three alike.
void StartUp(Run& run) {
  // Each list gets one value per round, and the medians are taken at the end. The "net" lists hold
  // first screen plus quit, less the spawn time of the same round: 5.0 + 1.0 - 0.8 gives 5.2 ms.
  std::vector<double> quireFirst, lessFirst, quireNet, lessNet, quirePeak, lessPeak, floor, screenBytes;
  std::vector<double> quireCpu, lessCpu, cursesNet, cursesPeak, cFirst;
  // Built even when no floor program was given, with an empty path; the loop starts it only when
  // the option is set. The same holds for cFloor below.
  const Contender curses = Reader(run.options.floor);
  // The C floor shows the reader's own first screen, caught once.
  const std::string screenFile = run.home + "/first-screen";
  if (!run.options.cFloor.empty()) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a C program reads it. Binary mode keeps the escape sequences byte for byte.
    std::ofstream(screenFile, std::ios::binary) << MeasureStartUp(run.setup.quire, run.setup).screen;
  }
  const Contender cFloor = Reader(run.options.cFloor);
  for (int i = 0; i < run.options.runs; ++i) {
    const double spawn = MeasureSpawnFloor(run.setup);
    const StartUpSample q = MeasureStartUp(run.setup.quire, run.setup);
    const StartUpSample l = MeasureStartUp(run.setup.less, run.setup);
    if (!run.options.floor.empty()) {
      const StartUpSample c = MeasureStartUp(curses, run.setup);
      cursesNet.push_back(c.firstScreenMs + c.quitMs - spawn);
      cursesPeak.push_back(static_cast<double>(c.peakKb));
    }
    if (!run.options.cFloor.empty()) {
      Contender withScreen = cFloor;
      // The C program demands exactly one argument, the file to show, and exits with 2 without it.
      withScreen.command.push_back(screenFile);
      cFirst.push_back(MeasureStartUp(withScreen, run.setup).firstScreenMs);
    }
    floor.push_back(spawn);
    quireFirst.push_back(q.firstScreenMs);
    lessFirst.push_back(l.firstScreenMs);
    quireNet.push_back(q.firstScreenMs + q.quitMs - spawn);
    lessNet.push_back(l.firstScreenMs + l.quitMs - spawn);
    quirePeak.push_back(static_cast<double>(q.peakKb));
    lessPeak.push_back(static_cast<double>(l.peakKb));
    screenBytes.push_back(static_cast<double>(q.bytes));
    quireCpu.push_back(q.cpuMs);
    lessCpu.push_back(l.cpuMs);
  }
  // Kept for Keys, which compares a repaint with it. This is why StartUp stands before Keys in
  // main's table.
  run.screenBytes = Median(screenBytes);
  // The ratios in the table are ratios of two medians, not medians of the ratios of single rounds.
  const double qFirst = Median(quireFirst), lFirst = Median(lessFirst);
  run.rows.push_back({"Start-up to the first screen (ms)", Format(qFirst, 2), Format(lFirst, 2),
                      Format(qFirst / lFirst, 2), "", ""});
  const double qNet = Median(quireNet), lNet = Median(lessNet);
  run.rows.push_back({"Start-up to the first screen and quit, less the spawn floor of " + Format(Median(floor), 2) +
                          " ms (ms)",
                      Format(qNet, 2), Format(lNet, 2), Format(qNet / lNet, 2), "<= 0.5", Verdict(qNet / lNet <= 0.5)});
  if (!cursesNet.empty()) {
    const double cNet = Median(cursesNet);
    // Here the curses program stands in the Quire column, so the ratio sets it against the pager
    // and shows how much of the reader's figure such a program would cost anyway.
    run.rows.push_back({"... the same for a curses program that only shows one screen, linked as the reader (ms)",
                        Format(cNet, 2), Format(lNet, 2), Format(cNet / lNet, 2), "", ""});
  }
  if (!cFirst.empty()) {
    const double cf = Median(cFirst);
    // In this row the compared program is the C floor and not the pager. At 2.6 ms against 2.0 ms
    // the ratio is 1.30, which meets the goal.
    run.rows.push_back({"Start-up to the first screen of a static C program that only writes the reader's first screen (ms)",
                        Format(qFirst, 2), Format(cf, 2), Format(qFirst / cf, 2), "<= 1.35", Verdict(qFirst / cf <= 1.35)});
  }
  const double qCpu = Median(quireCpu), lCpu = Median(lessCpu);
  run.rows.push_back({"CPU time of that run, user and system (ms)", Format(qCpu, 2), Format(lCpu, 2),
                      Format(qCpu / lCpu, 2), "", ""});
  // The samples are in kilobytes, so 5120 becomes 5.00 MB.
  const double qPeak = Median(quirePeak) / 1024, lPeak = Median(lessPeak) / 1024;
  run.rows.push_back({"Peak memory at the first screen (MB)", Format(qPeak, 2), Format(lPeak, 2),
                      Format(qPeak / lPeak, 2), "<= 0.8", Verdict(qPeak / lPeak <= 0.8)});
  if (!cursesPeak.empty()) {
    const double cPeak = Median(cursesPeak) / 1024;
    run.rows.push_back({"... the same for the curses program (MB)", Format(cPeak, 2), Format(lPeak, 2),
                        Format(cPeak / lPeak, 2), "", ""});
  }
}

// Whole-book search for a word the book does not hold, end to end, and the
// in-process figures of the benchmark program beside it.
void Search(Run& run) {
  std::vector<double> quireSearch, lessSearch, quirePeak, lessPeak, messageMs, messageTicks, messageSwitches;
  // Half as many rounds as the start-up, since each one also waits for the failure message to go:
  // 21 runs give 10 rounds. The max keeps one round when --runs is 1.
  for (int i = 0; i < std::max(1, run.options.runs / 2); ++i) {
    const SearchSample q = MeasureQuireSearch(run.searchSetup);
    const SearchSample l = MeasureLessSearch(run.searchSetup);
    quireSearch.push_back(q.searchMs);
    lessSearch.push_back(l.searchMs);
    quirePeak.push_back(static_cast<double>(q.peakKb));
    lessPeak.push_back(static_cast<double>(l.peakKb));
    messageMs.push_back(q.messageShownMs);
    messageTicks.push_back(static_cast<double>(q.messageTicks));
    messageSwitches.push_back(static_cast<double>(q.messageSwitches));
  }
  const double qSearch = Median(quireSearch), lSearch = Median(lessSearch);
  // This ratio is turned round, pager over reader, so that larger is better: 120 ms against 4 ms
  // prints as "30.0x faster".
  run.rows.push_back({"Whole-book search for \"" + run.setup.absentKey + "\", key to message, in the terminal (ms)",
                      Format(qSearch, 3), Format(lSearch, 3) + " (-I)", Format(lSearch / qSearch, 1) + "x faster", "",
                      ""});
  // The names must match those in the benchmark program's JSON exactly. Without the file, or with
  // a name that is not in it, the optionals are empty and the rows are left out with no error.
  const std::optional<double> scan = run.bench.Milliseconds("BM_WholeBookScan/0");
  const std::optional<double> horspool = run.bench.Milliseconds("BM_PlainHorspoolScan/0");
  if (scan && horspool) {
    // Only the reader's side is in process here; the pager's figure is still its time from key to
    // message in the terminal. A scan of 3 ms against 120 ms gives 40x and meets the goal.
    run.rows.push_back({"Whole-book scan of the search, in process, same key (ms)", Format(*scan, 3),
                        Format(lSearch, 3) + " (-I)", Format(lSearch / *scan, 1) + "x faster", ">= 30x",
                        Verdict(lSearch / *scan >= 30)});
    run.rows.push_back({"The same scan beside a plain Horspool scan of the decoded text (ms)", Format(*scan, 3),
                        Format(*horspool, 3), Format(*scan / *horspool, 2), "<= 2", Verdict(*scan / *horspool <= 2)});
  }
  const std::optional<double> commonScan = run.bench.Milliseconds("BM_WholeBookScan/1");
  const std::optional<double> commonHorspool = run.bench.Milliseconds("BM_PlainHorspoolScan/1");
  if (commonScan && commonHorspool) {
    run.rows.push_back({"The scan and Horspool for \"Athens\", common letters only (ms)", Format(*commonScan, 3),
                        Format(*commonHorspool, 3), Format(*commonScan / *commonHorspool, 2), "<= 2",
                        Verdict(*commonScan / *commonHorspool <= 2)});
  }
  const double qPeak = Median(quirePeak) / 1024, lPeak = Median(lessPeak) / 1024;
  run.rows.push_back({"Peak memory after the search (MB)", Format(qPeak, 2), Format(lPeak, 2), Format(qPeak / lPeak, 2),
                      "<= 0.8", Verdict(qPeak / lPeak <= 0.8)});
  // The verdict rests on the median, so a stray tick in one of ten rounds does not fail it. The
  // wake-ups in brackets are shown but not judged.
  run.rows.push_back({"CPU ticks while the failure message stays " + Format(Median(messageMs), 0) + " ms (wake-ups)",
                      Format(Median(messageTicks), 0) + " (" + Format(Median(messageSwitches), 0) + ")", "", "",
                      "0, no busy wait", Verdict(Median(messageTicks) == 0)});
}

// Bytes written per key, from the first screen on.
void Keys(Run& run) {
  const int repeats = 10;
  // One process per contender takes all the presses, so each median is over ten presses in one
  // session, not over ten starts. The --runs option has no effect here.
  const KeyBytes q = MeasureKeyBytes(run.setup.quire, run.setup, repeats);
  const KeyBytes l = MeasureKeyBytes(run.setup.less, run.setup, repeats);
  const double qPage = Median(q.pageDown), lPage = Median(l.pageDown);
  run.rows.push_back({"Bytes written for PgDn", Format(qPage, 0), Format(lPage, 0), Format(qPage / lPage, 3), "<= 1.05",
                      Verdict(qPage / lPage <= 1.05)});
  const double qLine = Median(q.lineDown), lLine = Median(l.lineDown);
  run.rows.push_back({"Bytes written for Down", Format(qLine, 0), Format(lLine, 0), Format(qLine / lLine, 3), "<= 1.3",
                      Verdict(qLine / lLine <= 1.3)});
  const double qLineMs = Median(q.lineDownMs), lLineMs = Median(l.lineDownMs);
  run.rows.push_back({"Down, from the key to the last byte of the answer (ms)", Format(qLineMs, 3), Format(lLineMs, 3),
                      Format(qLineMs / lLineMs, 2), "<= 1.2", Verdict(qLineMs / lLineMs <= 1.2)});
  const double qRepaint = Median(q.repaint), lRepaint = Median(l.repaint);
  // Happens when --only left out the start-up section or when that section failed. One start is
  // enough to get a size to divide by.
  if (run.screenBytes == 0) run.screenBytes = static_cast<double>(MeasureStartUp(run.setup.quire, run.setup).bytes);
  // The ratio is to the reader's own first screen, not to the pager: 2300 bytes against a screen
  // of 2000 gives 1.15, within the limit of 1.2.
  run.rows.push_back({"Bytes written for Alt-C (the pager: r, its repaint)", Format(qRepaint, 0), Format(lRepaint, 0),
                      Format(qRepaint / run.screenBytes, 2) + " of a first screen (" + Format(run.screenBytes, 0) +
                          " B)",
                      "about one screen", Verdict(qRepaint <= 1.2 * run.screenBytes)});
}

// CPU used while waiting for a key.
void Idle(Run& run) {
  const int seconds = run.options.idleSeconds;
  const IdleSample q = MeasureIdle(run.setup.quire, run.setup, seconds);
  const IdleSample l = MeasureIdle(run.setup.less, run.setup, seconds);
  // The reader must have used no tick and also written no byte; the byte count has no column of
  // its own, so a "NO" beside 0 ticks means that something was written.
  run.rows.push_back({"CPU ticks while waiting for a key for " + std::to_string(seconds) + " s (wake-ups)",
                      std::to_string(q.ticks) + " (" + std::to_string(q.switches) + ")",
                      std::to_string(l.ticks) + " (" + std::to_string(l.switches) + ")", "", "0",
                      Verdict(q.ticks == 0 && q.bytes == 0)});
}

// Binding: the book's source into a reader, and how small its phrases make
// the book beside two simpler codings, from the benchmark program.
void Bind(Run& run) {
  const Options& o = run.options;
  if (!o.bind.empty()) {
    const std::string bound = run.home + "/bound-reader";
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
      // MeasureCommands does not search PATH, so BIND must be given as a path. Each of the five
      // rounds writes to the same output in the scratch home.
      times.push_back(MeasureCommands({{o.bind, o.source, "-o", bound, "--reader", o.quire}}));
    }
    const double ms = Median(times);
    run.rows.push_back({"Binding the book: quire-bind from source to reader, whole process (ms)", Format(ms, 0), "",
                        "", "< 1000", Verdict(ms < 1000)});
  }
  // Google Benchmark adds "/iterations:1" to the name when the count is fixed in the code, so the
  // suffix is part of the key.
  const std::string compression = "BM_CompressOutsideText/iterations:1";
  const std::optional<double> chosen = run.bench.Counter(compression, "chosen_%");
  const std::optional<double> merging = run.bench.Counter(compression, "pair_merging_%");
  const std::optional<double> pairs = run.bench.Counter(compression, "frequent_pairs_%");
  if (chosen && merging && pairs) {
    // Both conditions must hold: 50 % beside a merging figure of 51 % is a "NO" although it passes
    // 48.
    run.rows.push_back({"Book made smaller by its phrases (%; beside byte-pair merging capped at 5 characters)",
                        Format(*chosen, 1), Format(*merging, 1), "", ">= 48, above merging",
                        Verdict(*chosen >= 48 && *chosen > *merging)});
    run.rows.push_back({"... and beside the 128 most frequent pairs of characters (%)", Format(*chosen, 1),
                        Format(*pairs, 1), "", "", ""});
  }
}

}  // namespace

int main(int argc, char** argv) {
  Run run;
  // Parsed before the scratch folder is made, so that leaving through Usage leaves no folder
  // behind.
  run.options = Parse(argc, argv);
  std::string scratch = (std::filesystem::temp_directory_path() / "quire-compare.XXXXXX").string();
  // mkdtemp writes the folder's real name over the six X's in place, so it needs a writable buffer
  // that ends in them.
  if (mkdtemp(scratch.data()) == nullptr) {
    std::cerr << "quire_compare: cannot make a scratch folder\n";
    return 1;
  }
  run.home = scratch;
  const std::string less = FindProgram(run.options.less);
  run.setup = {Reader(run.options.quire), Pager(less, run.options.text, false),
               Environment(run.home, run.options.record), "Jerusalem", FindProgram("true")};
  // The copy differs only in the pager's command, so both setups share environment, key and spawn
  // floor.
  run.searchSetup = run.setup;
  run.searchSetup.less = Pager(less, run.options.text, true);
  run.bench = BenchResults::Read(run.options.benchJson);

  // The sections run, and their rows are printed, in this order. The names are the words that
  // --only accepts.
  const std::pair<const char*, void (*)(Run&)> sections[] = {
      {"startup", StartUp}, {"search", Search}, {"keys", Keys}, {"idle", Idle}, {"bind", Bind}};
  int failures = 0;
  for (const auto& [name, section] : sections) {
    if (!run.options.only.empty() && run.options.only.find("," + std::string(name) + ",") == std::string::npos) continue;
    try {
      section(run);
    } catch (const std::exception& error) {
      // A section that throws becomes a row of its own, and the remaining sections still run.
      run.rows.push_back({std::string(name) + ": could not be measured (" + error.what() + ")", "", "", "", "", "NO"});
      ++failures;
    }
  }
  Print(run.rows);
  std::filesystem::remove_all(run.home);
  // Tells only whether the sections could be measured, not whether the goals were met.
  return failures == 0 ? 0 : 1;
}
