// quire: the reader. It shows the book in its own book region: the
// built-in guide, or the book quire-bind put there.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "book/book.h"
#include "builtin/own_region.h"
#include "host/program_name.h"
#include "platform/break_signal.h"
#include "platform/machine.h"
#include "platform/memory_pages.h"
#include "platform/posix_io.h"
#include "platform/terminal/terminal_front_end.h"
#include "platform/terminal/terminal_too_small.h"
#include "program/program.h"
#include "program/reader_options.h"
#include "program/text_output.h"
#include "program/usage.h"
#include "resume/record_store.h"

namespace {

constexpr int kBadBookExitCode = 2;
constexpr int kTerminalTooSmallExitCode = 1;
constexpr int kBadOptionExitCode = 2;

// The store of this book's reading record, where the environment gives one.
std::unique_ptr<const quire::resume::RecordKeeper> Records(uint64_t bookIdentity) {
  std::optional<std::string> folder =
      quire::resume::RecordFolder(std::getenv("QUIRE_STATE"), std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  if (!folder) return nullptr;
  return std::make_unique<quire::resume::RecordStore>(std::move(*folder), bookIdentity);
}

int RunReader(const quire::book::Book& book, std::span<const uint8_t> bookBytes, uint64_t bookIdentity,
              quire::program::ReaderOptions& options) {
  if (options.text || !isatty(STDOUT_FILENO)) {
    return quire::program::WriteBookToStandardOutput(book, options.arguments);
  }
  std::vector<std::string>& arguments = options.arguments;
  quire::platform::terminal::TerminalFrontEnd front(book.CodePage);
  quire::platform::Machine machine(front, std::move(arguments));
  machine.SetRereadable(bookBytes);
  machine.Printer().Attach(quire::platform::SystemLpt1(quire::platform::Lpt1PathFromEnvironment(), machine));
  quire::program::Program program(machine, book, Records(bookIdentity), options.fresh);
  program.OpenAt(std::move(options.opening));
  try {
    int code = program.Run();
    front.Restore();
    quire::platform::EndByBreakSignal();
    return code;
  } catch (const quire::platform::terminal::TerminalTooSmall&) {
    return kTerminalTooSmallExitCode;
  }
}

// Once the reader is done and the terminal given back, the process ends
// without the exit handlers and the book's teardown, which nobody waits for.
[[noreturn]] void End(int code) {
  std::fflush(nullptr);
  _exit(code);
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything is opened: a descriptor opened onto 0, 1 or 2 would be
  // taken for the keyboard or the screen.
  quire::platform::OpenClosedStandardDescriptors();
  quire::program::ReaderOptions options = quire::program::ReadReaderOptions({argv + 1, argv + argc});
  if (options.help || options.version) {
    std::fputs((options.help ? quire::program::ReaderUsage(quire::platform::terminal::TerminalFrontEnd::kOwnKeys) : quire::program::ReaderVersion()).c_str(), stdout);
    return 0;
  }
  if (!options.problem.empty()) {
    std::fprintf(stderr, "%s: %s (see --help)\n", quire::host::ProgramName().c_str(), options.problem.c_str());
    return kBadOptionExitCode;
  }

  const quire::region::Region region = quire::builtin::OwnRegion();
  // The checksum reads the whole book; its pages are given back as it goes,
  // so that only the pages the reader shows come back.
  const std::string problem = quire::region::CheckRegion(region, quire::platform::ForgetPages);
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: the book in this program is damaged: %s\n", quire::host::ProgramName().c_str(),
                 problem.c_str());
    return kBadBookExitCode;
  }
  quire::book::Book book(quire::region::ImageOf(region), quire::book::PhraseTable(quire::region::PhrasesOf(region)),
                         quire::region::CodePageOf(region));
  // The record of a sound region names the book.
  End(RunReader(book, region, quire::region::ReadRecord(region).identity, options));
}
