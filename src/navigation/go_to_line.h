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

}  // namespace quire::navigation
