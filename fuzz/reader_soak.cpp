// The soak: the whole reader on the headless machine under a long run of
// random keys with the weights of real use (mostly paging, then the menu,
// searches, the information window, sending and printing, Esc), with the
// checks of ReaderRun after every key and at every way out. Runs of a few
// thousand keys follow each other over the sample books, displays and
// printers, each ended by Q, until the keys asked for are typed.
//
//   reader_soak [KEYS [SEED]]     (5000 keys and seed 1 by default)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/pc_keys.h"
#include "reader_run.h"
#include "sample_books.h"

namespace {

using namespace quire;
using namespace platform::pc_keys;
using platform::PcKey;

constexpr size_t kKeysPerRun = 3000;

class KeyMaker {
 public:
  explicit KeyMaker(uint32_t seed) : random_(seed) {}

  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
  template <typename T, size_t N>
  const T& OneOf(const T (&items)[N]) {
    return items[Below(N)];
  }

  void TypeText(fuzz::ReaderRun& run, const std::string& text) {
    for (char c : text) run.Type(Plain(static_cast<uint8_t>(c)));
  }

  // One thing a reader does, as its keys. The reader knows the book: the
  // menu only where there is one, sending and printing only where the book
  // allows them (elsewhere their keys would land on the page, where Esc
  // asks to quit and Enter answers yes).
  void Act(fuzz::ReaderRun& run, const book::BookHeader& book) {
    const bool hasMenu = book.ChapterCount() > 1;
    const bool maySend = book.OutputMode() == 2 || book.OutputMode() == 3;
    const bool mayPrint = book.OutputMode() == 1 || book.OutputMode() == 3;
    static constexpr PcKey kPaging[] = {
        Extended(kDown), Extended(kDown), Extended(kUp), Extended(kPgDn), Extended(kPgDn), Extended(kPgUp),
        Plain(' '), Extended(kHome), Extended(kEnd), Extended(kCtrlPgUp), Extended(kCtrlPgDn),
        Extended(kRight), Extended(kLeft), Plain(kTab), Extended(kShiftTab)};
    static constexpr PcKey kMenuKeys[] = {Extended(kUp), Extended(kDown), Extended(kLeft), Extended(kRight),
                                          Extended(kHome), Extended(kEnd), Plain('c'), Plain('S'), Plain('e'),
                                          Plain('1'), Plain(kBackspace), Plain(' ')};
    static const char* const kWords[] = {"the", "line", "Chapter 3", "Section 140", "zzz", "e", "wwwww", "", "tion"};
    static const char* const kNames[] = {"out.txt", "book.txt", "full", "dir", "missing/x.txt", ".", "out.txt",
                                         "an-eighty-character-name-that-fills-the-whole-field-of-the-file-name-prompt-abcde"};
    static constexpr PcKey kRanges[] = {Plain('C'), Plain('S'), Plain('W'), Plain('w'), Plain(kEnter), Plain(kEsc)};
    static constexpr PcKey kYesNo[] = {Plain('Y'), Plain('N'), Plain(kEnter), Plain(kEsc)};

    const size_t roll = Below(1000);
    if (roll < 500) {
      run.Type(OneOf(kPaging));
    } else if (roll < 580 && hasMenu) {  // the chapter menu
      run.Type(Plain('M'));
      for (size_t i = Below(5); i > 0; --i) run.Type(OneOf(kMenuKeys));
      run.Type(Below(3) == 0 ? Plain(kEsc) : Plain(kEnter));
    } else if (roll >= 580 && roll < 660) {  // a search, or its repeat
      if (Below(3) == 0) {
        run.Type(Plain('R'));
      } else {
        run.Type(Plain('F'));
        if (Below(2) == 0) run.Type(Extended(kDel));
        TypeText(run, OneOf(kWords));
        run.Type(Plain(kEnter));
        static constexpr PcKey kScopes[] = {Plain('G'), Plain('L'), Plain(kEnter), Plain(kEsc)};
        run.Type(OneOf(kScopes));
        if (Below(4) == 0) {
          run.Type(Plain(kEsc));  // while it searches, or after: then N for the quit question
          run.Type(Plain('N'));
        }
      }
    } else if (roll >= 660 && roll < 710) {  // the information window
      run.Type(Plain('I'));
      run.Type(OneOf(kPaging));
    } else if (roll >= 710 && roll < 760 && maySend) {  // sending
      run.Type(Plain('T'));
      run.Type(OneOf(kRanges));
      for (int i = 0; i < 3; ++i) run.Type(Extended(kDel));
      TypeText(run, OneOf(kNames));
      run.Type(Plain(kEnter));
      run.Type(OneOf(kYesNo));  // the overwrite question, or the first key during the run
      run.Type(Plain(kEsc));    // a message, the run cancelled, or the quit question
      run.Type(Plain('N'));
    } else if (roll >= 760 && roll < 810 && mayPrint) {  // printing
      run.Type(Plain('P'));
      static constexpr PcKey kKinds[] = {Plain('E'), Plain('H'), Plain(kEnter), Plain(kEsc)};
      run.Type(OneOf(kKinds));
      run.Type(OneOf(kRanges));
      if (Below(3) == 0) TypeText(run, std::string(1, static_cast<char>('0' + Below(10))));
      run.Type(Plain(kEnter));
      run.Type(OneOf(kYesNo));  // pause after each page
      run.Type(OneOf(kYesNo));  // continue, a message, or the run cancelled
    } else if (roll >= 810 && roll < 880) {  // the quit question, seldom answered yes
      static constexpr PcKey kAnswers[] = {Plain('N'), Plain('n'), Plain(kEsc), Extended(kUp), Plain('x')};
      run.Type(Plain(kEsc));
      run.Type(Below(100) == 0 ? Plain('Y') : OneOf(kAnswers));
    } else if (roll >= 880 && roll < 910) {
      run.Type(Alt('c'));
    } else if (roll >= 910 && roll < 950) {
      run.TypeWayOut();
    } else if (roll >= 950) {  // any key at all
      const uint8_t character = static_cast<uint8_t>(Below(256));
      run.Type(character == 0 ? Extended(static_cast<uint8_t>(Below(256))) : Plain(character == '/' ? '_' : character));
    }
  }

 private:
  std::mt19937 random_;
};

}  // namespace

int main(int argc, char** argv) {
  const size_t wanted = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 5000;
  const auto seed = static_cast<uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
  KeyMaker maker(seed);
  fuzz::SendFolder folder;
  const auto& samples = fuzz::SampleBooks();
  static constexpr uint8_t kRows[] = {25, 43, 50};
  static constexpr fuzz::PrinterKind kPrinters[] = {fuzz::PrinterKind::kReady, fuzz::PrinterKind::kReady,
                                                    fuzz::PrinterKind::kNeverThere, fuzz::PrinterKind::kOutOfPaper,
                                                    fuzz::PrinterKind::kGoesAway};
  const auto started = std::chrono::steady_clock::now();
  size_t keys = 0, runs = 0, pageChecks = 0;
  while (keys < wanted) {
    fuzz::RunSetup setup;
    setup.display.rows = maker.OneOf(kRows);
    setup.display.videoMode = maker.Below(8) == 0 ? 7 : 3;
    setup.display.egaVgaProbes = maker.Below(8) == 0 ? 0 : 7;
    setup.printer = maker.OneOf(kPrinters);
    setup.printerBytes = maker.Below(20000);
    setup.folder = folder.Path();
    const fuzz::SampleBook& sample = samples[runs % samples.size()];
    const book::Book facts(fuzz::ImageOf(sample.image), sample.phrases);
    fuzz::ReaderRun run(sample, setup);
    while (run.KeysTyped() < kKeysPerRun && keys + run.KeysTyped() < wanted) maker.Act(run, facts.Header);
    run.TypeWayOut();
    run.Type(Plain('Q'));
    run.Run();
    keys += run.KeysRead();
    pageChecks += run.PageChecks();
    ++runs;
    folder.Empty();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("soaked %zu keys (read and checked) in %zu runs, %zu checks of the page, %.1f s\n", keys, runs,
              pageChecks, seconds);
  return 0;
}
