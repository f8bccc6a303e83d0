/*
 * Searches a line with the key laid over it, moving the key right by the distance the table gives
 * for the text character under its end, and comparing in full only where that distance is 0.
 */
#include "navigation/find_text.h"

namespace quire::navigation {

namespace {

uint8_t Byte(char c) { return static_cast<uint8_t>(c); }

}  // namespace

SkipTable::SkipTable(std::string_view key) {
  const size_t m = key.size();
  skip_.fill(static_cast<uint8_t>(m));
  if (m == 0) return;
  // Later positions overwrite earlier ones, so the rightmost counts: for "ABA", A gets 2, B gets
  // 1, then A ends at 0.
  for (size_t j = 1; j <= m - 1; ++j) skip_[Byte(key[j - 1])] = static_cast<uint8_t>(m - j);
  skip_[Byte(key[m - 1])] = 0;
}

size_t FindText(std::string_view key, std::string_view text) { return FindText(key, SkipTable(key), text); }

size_t FindText(std::string_view key, const SkipTable& skip, std::string_view text) {
  const size_t m = key.size(), n = text.size();
  if (m == 0 || n == 0) return 0;
  if (m == 1) {
    size_t at = text.find(key[0]);
    return at == std::string_view::npos ? 0 : at + 1;
  }
  // last: the 0-based index of the text character under the key's last one.
  for (size_t last = m - 1; last < n;) {
    uint8_t step = skip[Byte(text[last])];
    if (step != 0) {
      last += step;
      continue;
    }
    size_t j = m;
    while (j > 0 && key[j - 1] == text[last - (m - j)]) --j;
    if (j == 0) return last - m + 2;
    // The table holds 0 here, not a distance, so one step is the move that misses nothing.
    last += 1;
  }
  return 0;
}

}  // namespace quire::navigation
