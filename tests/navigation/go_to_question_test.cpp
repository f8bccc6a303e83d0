/*
 * Plays the go-to-line question from its key to the redrawn page, with a fresh reader for each
 * answer. Probes catch the prompt and the bottom row on the way, and the final page is read after
 * the run.
 */
#include "navigation/go_to_question.h"

#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;

TEST(GoToQuestion, MovesThePageOrSaysWhatIsWrong) {
  // A page shows 23 lines, so in 1000 lines the last full page starts at 978, where 100% and 99999
  // stop.
  const struct {
    const char* typed;  // after G; Esc stands for itself
    uint16_t topLine;   // from 100
    bool message;
  } cases[] = {
      {"250\r", 250, false},  {"50%\r", 500, false},  {"100%\r", 978, false},  // never past End's page
      {"99999\r", 978, false}, {"0\r", 1, false},      {"\r", 100, false},      // empty: nothing
      {"12\x1b", 100, false},  {"twelve\r", 100, true}, {"-3\r", 100, true},
  };
  TestBook book(PlainContents(NumberedLines(1000)));
  for (const auto& c : cases) {
    HeadlessReader r(book.Get());
    std::string prompt, bottom;
    r.Front.Then([&] {
      r.State().SetTopLine(100);
      r.State().DrawPage();
    });
    r.Front.TypeText("g");
    r.Front.Then([&] { prompt = r.Text(1, 25, 19); });
    r.Front.TypeText(c.typed);
    r.Front.Then([&] { bottom = r.Row(25); });
    // The error message waits for Esc, so those cases need one more key.
    if (c.message) r.Front.Type(keys::Plain(keys::kEsc));
    ASSERT_EQ(r.Run(), -1) << c.typed;
    EXPECT_EQ(prompt, " Go to line or %:  ") << c.typed;
    EXPECT_EQ(r.State().TopLine(), c.topLine) << c.typed;
    EXPECT_EQ(r.Text(1, 2, 9), "Line " + std::to_string(c.topLine) + std::string(4 - std::to_string(c.topLine).size(), ' ')) << c.typed;
    // Comparing with c.message checks both ways: the message must stand at the start of the row
    // for a bad answer and be absent otherwise.
    EXPECT_EQ(bottom.rfind("  Give a line number, or a share of the book and %.  Press Esc.", 0) == 0, c.message)
        << c.typed << ": " << bottom;
  }
}

}  // namespace
}  // namespace quire::testing
