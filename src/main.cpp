// quire: the reader. It shows the book bound to its own executable when
// there is one, else the book built into it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "book/appended_book.h"
#include "book/book.h"
#include "book/book_identity.h"
#include "builtin/builtin_book.h"
#include "platform/machine.h"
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

// The store of this book's reading record, where the environment gives one.
std::optional<quire::resume::RecordStore> Records(uint64_t bookIdentity) {
  std::optional<std::string> folder =
      quire::resume::RecordFolder(std::getenv("QUIRE_STATE"), std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  if (!folder) return std::nullopt;
  return quire::resume::RecordStore(std::move(*folder), bookIdentity);
}

int RunReader(quire::book::Book& book, uint64_t bookIdentity, quire::program::ReaderOptions& options) {
  if (options.text || !isatty(STDOUT_FILENO)) {
    return quire::program::WriteBookToStandardOutput(book, options.arguments);
  }
  std::vector<std::string>& arguments = options.arguments;
  quire::platform::terminal::TerminalFrontEnd front;
  quire::platform::Machine machine(front, std::move(arguments));
  machine.Printer.Attach(quire::platform::SystemLpt1(quire::platform::Lpt1PathFromEnvironment(), machine));
  quire::program::Program program(machine, book, Records(bookIdentity), options.fresh);
  try {
    int code = program.Run();
    front.Restore();
    return code;
  } catch (const quire::platform::terminal::TerminalTooSmall&) {
    return kTerminalTooSmallExitCode;
  }
}

}  // namespace

int main(int argc, char** argv) {
  quire::program::ReaderOptions options = quire::program::ReadReaderOptions({argv + 1, argv + argc});
  if (options.help || options.version) {
    std::fputs((options.help ? quire::program::ReaderUsage() : quire::program::ReaderVersion()).c_str(), stdout);
    return 0;
  }

  quire::book::AppendedBook appended = quire::book::FindAppendedBook("/proc/self/exe");
  if (appended.status == quire::book::AppendedBook::Status::Damaged) {
    std::fprintf(stderr, "quire: the book bound into this program is damaged: %s\n", appended.problem.c_str());
    return kBadBookExitCode;
  }
  if (appended.status == quire::book::AppendedBook::Status::Found) {
    quire::book::Book book(appended.Image(), appended.Phrases());
    return RunReader(book, quire::book::BookIdentity(appended.Image(), appended.Phrases()), options);
  }
  const quire::book::PhraseTable phrases(quire::builtin::Phrases());
  quire::book::Book book(quire::builtin::Image(), phrases);
  return RunReader(book, quire::book::BookIdentity(quire::builtin::Image(), phrases), options);
}
