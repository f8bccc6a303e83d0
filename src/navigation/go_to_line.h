#pragma once
#include <cstdint>
#include <string_view>

namespace quire::navigation {

// What an answer to "Go to line or %:" asks for.
struct GoToAnswer {
  enum class Kind {
    Nothing,  // an empty answer
    Line,     // go to line
    Bad,      // neither a number nor a share
  };
  Kind kind = Kind::Nothing;
  uint16_t line = 0;  // 1..lineCount for Line

  bool operator==(const GoToAnswer&) const = default;
};

// Reads the answer, blanks around it ignored: digits are a line number, cut
// to 1..lineCount; digits and "%" are that share of the book (cut to 100),
// the line at that share, rounded, and at least line 1.
GoToAnswer ReadGoToAnswer(std::string_view answer, uint16_t lineCount);

// The TopLine that shows line on the page as Home, End and PgDn place
// pages: the line on top, but never past the last full page (End's
// TopLine), and line 1 when the whole book fits on one page.
uint16_t PageTopFor(uint16_t line, uint16_t lineCount, uint8_t screenRows);

}  // namespace quire::navigation
