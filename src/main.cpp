// quire: the reader. It shows the book in its own book region: the
// built-in guide, or the book quire-bind put there.
#include <cstdio>
#include <string>
#include <vector>

#include "book/book.h"
#include "builtin/own_region.h"
#include "platform/machine.h"
#include "platform/memory_pages.h"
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

  const quire::region::Region region = quire::builtin::OwnRegion();
  // The check reads the whole book; its pages are given back as it goes, so
  // that only the pages the reader shows come back.
  const std::string problem = quire::region::CheckRegion(region, quire::platform::ForgetPages);
  if (!problem.empty()) {
    std::fprintf(stderr, "quire: the book in this program is damaged: %s\n", problem.c_str());
    return kBadBookExitCode;
  }
  quire::book::Book book(quire::region::ImageOf(region), quire::book::PhraseTable(quire::region::PhrasesOf(region)));
  return RunReader(book, std::move(arguments));
}
