/*
 * Drives the line range question through a headless reader on a 100-line book. Keys and Then steps
 * wait in one queue, which Run plays in order. The question is asked inside a step, so whatever is
 * queued behind that step is met while the question waits. One test compares the ranges chosen,
 * the other the bottom row before, during and after.
 */
#include <gtest/gtest.h>

#include <optional>

#include "prompts/line_range.h"
#include "platform/pc_keys.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;
using platform::PcKey;

// A book of 100 lines with sections starting at 10, 40 and 70 (none when
// sections is false).
compiler::BookContents HundredLines(bool sections) {
  compiler::BookContents contents = PlainContents(NumberedLines(100));
  if (sections) contents.sectionStarts = {10, 40, 70};
  return contents;
}

// The range chosen, or 0..0 when the question was cancelled.
struct Outcome {
  uint16_t first, last;
};

// Asks for a range from TopLine topLine.
Outcome Ask(bool sections, uint8_t rows, uint16_t topLine, std::vector<PcKey> answer) {
  TestBook book(HundredLines(sections));
  HeadlessReader r(book.Get(), {3, rows, 0x7});
  // No case expects 7..8, so a step that never ran, or a result left unset, cannot pass for an
  // answer.
  std::optional<prompts::LineRange> range{{7, 8}};
  r.Front.Then([&] {
    r.State().SetTopLine(topLine);
    range = prompts::AskLineRange(r.State(), r.Program.Prompts);
  });
  for (PcKey key : answer) r.Front.Type(key);
  r.Run();
  if (!range) return {0, 0};
  return {range->RangeFirst, range->RangeLast};
}

TEST(LineRange, ChoicesGiveTheirRanges) {
  const PcKey enter = keys::Plain(keys::kEnter), esc = keys::Plain(keys::kEsc);
  struct Case {
    const char* name;
    bool sections;
    uint8_t rows;
    uint16_t topLine;
    std::vector<PcKey> answer;
    Outcome expected;
  };
  const Case cases[] = {
      {"S: the section holding TopLine", true, 25, 50, {keys::Plain('S')}, {40, 69}},
      {"Enter means S", true, 25, 50, {enter}, {40, 69}},
      {"lower-case s", true, 25, 50, {keys::Plain('s')}, {40, 69}},
      {"on a section start", true, 25, 40, {keys::Plain('S')}, {40, 69}},
      {"the last section runs to the end", true, 25, 80, {keys::Plain('S')}, {70, 100}},
      {"before the first section counts as the first", true, 25, 5, {keys::Plain('S')}, {10, 39}},
      {"no sections: S is the whole book", false, 25, 50, {keys::Plain('S')}, {1, 100}},
      {"no sections: Enter is the whole book", false, 25, 50, {enter}, {1, 100}},
      {"W: the whole book", true, 25, 50, {keys::Plain('w')}, {1, 100}},
      {"C: the page", true, 25, 50, {keys::Plain('C')}, {50, 72}},
      {"C: a 50-row page", true, 50, 50, {keys::Plain('c')}, {50, 97}},
      {"C: a page past the end of the book", true, 25, 86, {keys::Plain('C')}, {86, 100}},
      {"C: the last line on top", true, 25, 100, {keys::Plain('C')}, {100, 100}},
      {"Esc cancels", true, 25, 50, {esc}, {0, 0}},
      {"other keys are dropped",
       true,
       25,
       50,
       {keys::F(1), keys::Extended(keys::kUp), keys::Alt('s'), keys::Plain('x'), keys::Plain('w')},
       {1, 100}},
  };
  for (const Case& c : cases) {
    Outcome got = Ask(c.sections, c.rows, c.topLine, c.answer);
    EXPECT_EQ(got.first, c.expected.first) << c.name;
    EXPECT_EQ(got.last, c.expected.last) << c.name;
  }
}

TEST(LineRange, AsksWithABlankBarAndTheCursorOnColumn66ThenRestoresTheStatusBar) {
  TestBook book(HundredLines(true));
  HeadlessReader r(book.Get());
  std::string statusRow, barRow;
  r.Front.Then([&] {
    statusRow = r.Row(25);
    prompts::AskLineRange(r.State(), r.Program.Prompts);
  });
  // Runs while the question is still open, before its first key arrives.
  r.Front.Then([&] {
    barRow = r.Row(25);
    EXPECT_EQ(r.Attr(1, 25), r.State().PromptAttr());
    // Column 67 is the last one the bar blanks; from 68 on the status bar shows through.
    EXPECT_EQ(r.Attr(67, 25), r.State().PromptAttr());
    EXPECT_EQ(r.Attr(68, 25), r.State().StatusAttr());
    EXPECT_TRUE(r.Front.LastView().cursorVisible);
    EXPECT_EQ(r.Front.LastView().cursorColumn, 66);
    EXPECT_EQ(r.Front.LastView().cursorRow, 25);
  });
  // F1 is dropped and leaves the question open; W answers it.
  r.Front.Type({keys::F(1), keys::Plain('W')});
  r.Run();
  // Columns count from 1 but the string from 0, so index 67 is column 68.
  EXPECT_EQ(barRow, std::string(67, ' ') + statusRow.substr(67));
  EXPECT_EQ(r.Row(25), statusRow);
  EXPECT_FALSE(r.Machine.Video().CursorVisible());
}

}  // namespace
}  // namespace quire::testing
