#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_front_end.h"
#include "platform/headless/screen_snapshot.h"
#include "platform/machine.h"
#include "program/program.h"
#include "resume/record_store.h"
#include "support/test_book.h"

namespace quire::testing {

// A whole reader on a headless machine: script keys with Front.Type(...),
// then Run(), then read the screen. Run() ends when the program ends
// (returning its exit code) or when the script runs out (returning -1).
class HeadlessReader {
 public:
  HeadlessReader(const book::Book& book, platform::DisplayFacts facts = {}, std::vector<std::string> arguments = {},
                 std::optional<resume::RecordStore> records = std::nullopt, bool fresh = false)
      : Front(facts), Machine(Front, std::move(arguments)), Program(Machine, book, records ? std::make_unique<resume::RecordStore>(std::move(*records)) : nullptr,
                                                           fresh) {}

  int Run() {
    try {
      return Program.Run();
    } catch (const platform::headless::KeysExhausted&) {
      return -1;
    }
  }

  std::string Row(int row) const { return platform::headless::CellText(Machine.Screen(), 1, row); }
  std::string Text(int column, int row, int count) const {
    return platform::headless::CellText(Machine.Screen(), column, row, count);
  }
  uint8_t Attr(int column, int row) const { return platform::headless::AttrAt(Machine.Screen(), column, row); }
  reader::Reader& State() { return Program.Reader; }

  // What a window must give back when it closes: every cell, the cursor and
  // the page's place.
  struct Snapshot {
    std::vector<uint8_t> cells;
    int cursorColumn, cursorRow;
    uint8_t cursorStart, cursorEnd;
    uint16_t topLine;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() {
    const uint8_t* data = Machine.Screen().data();
    return {std::vector<uint8_t>(data, data + Machine.Video().Rows() * 160),
            Machine.Video().CursorColumn(),
            Machine.Video().CursorRow(),
            Machine.Video().CursorStart(),
            Machine.Video().CursorEnd(),
            State().TopLine()};
  }

  platform::headless::HeadlessFrontEnd Front;
  platform::Machine Machine;
  program::Program Program;
};

}  // namespace quire::testing
