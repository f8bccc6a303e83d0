// quire: the reader. It shows the book bound to its own executable when
// there is one, else the book built into it.
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "book/appended_book.h"
#include "book/book.h"
#include "builtin/builtin_book.h"
#include "platform/machine.h"
#include "platform/posix_io.h"
#include "platform/terminal/terminal_front_end.h"
#include "platform/terminal/terminal_too_small.h"
#include "program/program.h"

namespace {

constexpr int kBadBookExitCode = 2;
constexpr int kTerminalTooSmallExitCode = 1;

int RunReader(quire::book::Book& book, std::vector<std::string> arguments) {
  quire::platform::terminal::TerminalFrontEnd front;
  quire::platform::Machine machine(front, std::move(arguments));
  machine.Printer.Attach(quire::platform::SystemLpt1(quire::platform::Lpt1PathFromEnvironment(), machine));
  quire::program::Program program(machine, book);
  try {
    int code = program.Run();
    front.Restore();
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
  std::vector<std::string> arguments(argv + 1, argv + argc);

  quire::book::AppendedBook appended = quire::book::FindAppendedBook("/proc/self/exe");
  if (appended.status == quire::book::AppendedBook::Status::Damaged) {
    std::fprintf(stderr, "quire: the book bound into this program is damaged: %s\n", appended.problem.c_str());
    return kBadBookExitCode;
  }
  // One book, whichever it is: each is large.
  std::optional<quire::book::Book> book;
  if (appended.status == quire::book::AppendedBook::Status::Found) {
    book.emplace(appended.Image(), appended.Phrases());
  } else {
    book.emplace(quire::builtin::Image(), quire::book::PhraseTable(quire::builtin::Phrases()));
  }
  End(RunReader(*book, std::move(arguments)));
}
