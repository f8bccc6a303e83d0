/*
 * Turns a typed answer into a line number in steps: trim, split off a percent sign, check the
 * digits, compute, and clamp.
 */
#include "navigation/go_to_line.h"

#include <algorithm>
#include <cstdint>

namespace quire::navigation {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

GoToAnswer ReadGoToAnswer(std::string_view answer, uint16_t lineCount) {
  answer = Trimmed(answer);
  if (answer.empty()) return {};
  const bool share = answer.back() == '%';
  if (share) answer = Trimmed(answer.substr(0, answer.size() - 1));
  // A lone "%" is empty by now and is Bad. An empty book is refused here too, because the clamp
  // below needs an upper bound of at least 1.
  if (answer.empty() || !std::all_of(answer.begin(), answer.end(), IsDigit) || lineCount == 0) {
    return {GoToAnswer::Kind::Bad, 0};
  }
  // Digits beyond what any book holds only cut to the end, so the number
  // saturates instead of overflowing.
  uint32_t number = 0;
  for (char c : answer) number = std::min<uint32_t>(number * 10 + static_cast<uint32_t>(c - '0'), 1000000);
  uint32_t line = number;
  if (share) {
    const uint32_t percent = std::min<uint32_t>(number, 100);
    // Adding 50 rounds to the nearest line: 33% of 10 lines gives 380 / 100 = 3, while 1% gives 60
    // / 100 = 0, which the clamp lifts to 1.
    line = (lineCount * percent + 50) / 100;
  }
  line = std::clamp<uint32_t>(line, 1, lineCount);
  return {GoToAnswer::Kind::Line, static_cast<uint16_t>(line)};
}

}  // namespace quire::navigation
