#pragma once
#include <string>
#include <vector>

#include "platform/headless/headless_front_end.h"
#include "platform/headless/screen_snapshot.h"
#include "platform/machine.h"
#include "program/program.h"
#include "support/test_book.h"

namespace quire::testing {

// A whole reader on a headless machine: script keys with Front.Type(...),
// then Run(), then read the screen. Run() ends when the program ends
// (returning its exit code) or when the script runs out (returning -1).
class HeadlessReader {
 public:
  HeadlessReader(book::Book& book, platform::DisplayFacts facts = {}, std::vector<std::string> arguments = {})
      : Front(facts), Machine(Front, std::move(arguments)), Program(Machine, book) {}

  int Run() {
    try {
      return Program.Run();
    } catch (const platform::headless::KeysExhausted&) {
      return -1;
    }
  }

  std::string Row(int row) const { return platform::headless::CellText(Machine.Screen, 1, row); }
  std::string Text(int column, int row, int count) const {
    return platform::headless::CellText(Machine.Screen, column, row, count);
  }
  uint8_t Attr(int column, int row) const { return platform::headless::AttrAt(Machine.Screen, column, row); }
  reader::Reader& State() { return Program.Reader; }

  platform::headless::HeadlessFrontEnd Front;
  platform::Machine Machine;
  program::Program Program;
};

}  // namespace quire::testing
