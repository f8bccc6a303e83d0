/*
 * Checks how a typed answer is read as a line number or a percentage of the book. The result pairs
 * a kind with a line, and the line is 0 when the kind is Nothing or Bad. Numbers out of range are
 * cut to between 1 and the line count, whereas malformed text is Bad.
 */
#include "navigation/go_to_line.h"

#include <gtest/gtest.h>

namespace quire::testing {
namespace {

using navigation::GoToAnswer;
using Kind = GoToAnswer::Kind;

TEST(GoToAnswer, ReadsLinesAndShares) {
  // Blanks around the number or before the % are ignored, but a blank between digits is Bad, and
  // so is a sign. The twenty nines exceed 64 bits, so the reading must cope with overflow and
  // still give the last line.
  const struct {
    const char* answer;
    uint16_t lineCount;
    GoToAnswer expected;
  } cases[] = {
      {"", 1000, {Kind::Nothing, 0}},
      {"   ", 1000, {Kind::Nothing, 0}},
      {"250", 1000, {Kind::Line, 250}},
      {" 250 ", 1000, {Kind::Line, 250}},
      {"0", 1000, {Kind::Line, 1}},        // cut to the book
      {"1001", 1000, {Kind::Line, 1000}},  // cut to the book
      {"99999999999999999999", 1000, {Kind::Line, 1000}},
      {"007", 1000, {Kind::Line, 7}},
      {"50%", 1000, {Kind::Line, 500}},
      {"50 %", 1000, {Kind::Line, 500}},
      {"0%", 1000, {Kind::Line, 1}},
      {"100%", 1000, {Kind::Line, 1000}},
      {"250%", 1000, {Kind::Line, 1000}},  // cut to the whole book
      {"33%", 7, {Kind::Line, 2}},         // 2.31 rounds down
      {"50%", 7, {Kind::Line, 4}},         // 3.5 rounds up
      {"1%", 16800, {Kind::Line, 168}},
      {"%", 1000, {Kind::Bad, 0}},
      {"-5", 1000, {Kind::Bad, 0}},
      {"+5", 1000, {Kind::Bad, 0}},
      {"1.5", 1000, {Kind::Bad, 0}},
      {"12 3", 1000, {Kind::Bad, 0}},
      {"5%%", 1000, {Kind::Bad, 0}},
      {"%5", 1000, {Kind::Bad, 0}},
      {"ten", 1000, {Kind::Bad, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(navigation::ReadGoToAnswer(c.answer, c.lineCount), c.expected) << '"' << c.answer << '"';
  }
}

}  // namespace
}  // namespace quire::testing
