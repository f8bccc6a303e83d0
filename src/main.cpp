// quire: the reader. It shows the book bound to its own executable when
// there is one, else the book built into it.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "book/appended_book.h"
#include "book/book.h"
#include "builtin/builtin_book.h"
#include "platform/machine.h"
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

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);

  quire::book::AppendedBook appended = quire::book::FindAppendedBook("/proc/self/exe");
  if (appended.status == quire::book::AppendedBook::Status::Damaged) {
    std::fprintf(stderr, "quire: the book bound into this program is damaged: %s\n", appended.problem.c_str());
    return kBadBookExitCode;
  }
  if (appended.status == quire::book::AppendedBook::Status::Found) {
    quire::book::Book book(appended.Image(), appended.Phrases());
    return RunReader(book, std::move(arguments));
  }
  quire::book::Book book(quire::builtin::Image(), quire::book::PhraseTable(quire::builtin::Phrases()));
  return RunReader(book, std::move(arguments));
}
