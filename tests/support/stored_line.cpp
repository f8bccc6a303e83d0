/*
 * Works out the expected text of a line in one pass over its characters, without calling the line
 * decoder.
 */
#include "support/stored_line.h"

namespace quire::testing {

std::string ExpandStoredLine(std::string_view stored, const book::PhraseTable& phrases) {
  // The mark counts only as the first byte and is dropped; phrase codes after it stay as they are,
  // but tabs are still expanded.
  bool noExpand = !stored.empty() && static_cast<uint8_t>(stored[0]) == book::layout::kNoExpandMark;
  if (noExpand) stored.remove_prefix(1);
  std::string plain;
  for (char ch : stored) {
    auto c = static_cast<uint8_t>(ch);
    if (c == book::layout::kTab) {
      plain.append(8, ' ');
    } else if (!noExpand && c >= book::layout::kFirstPhraseCode && c <= book::layout::kLastPhraseCode) {
      plain.append(phrases.Phrase(c));
    } else {
      plain.push_back(ch);
    }
  }
  return plain;
}

std::string ExpandTabs(std::string_view plain) {
  std::string expanded;
  for (char c : plain) {
    if (c == '\t') {
      expanded.append(8, ' ');
    } else {
      expanded.push_back(c);
    }
  }
  return expanded;
}

}  // namespace quire::testing
