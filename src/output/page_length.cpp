#include "output/page_length.h"

#include <optional>

namespace quire::output {
namespace {

constexpr size_t kCharactersRead = 8;

// A signed decimal number with blanks allowed in front and nothing after.
// Eight characters never overflow the 64 bits it is read into.
std::optional<int64_t> ReadWholeNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

PageLengthAnswer ReadPageLength(std::string_view answer) {
  std::optional<int64_t> number = ReadWholeNumber(answer.substr(0, kCharactersRead));
  if (!number) return {kStandardPageLength, false};
  auto kept = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(*number) & 0xFFFF));
  return {kept, *number >= kShortestPage && *number <= kLongestPage};
}

}  // namespace quire::output
