/*
 * Combines the record a reader leaves with the one stored meanwhile, using the record taken at
 * start to tell this reader's changes from another's. Bookmark lists must come in sorted, since
 * they are searched by halves.
 */
#include "resume/record_merge.h"

#include <algorithm>
#include <vector>

namespace quire::resume {

namespace {

// The web build's library has no ranges algorithms.
bool Holds(const std::vector<uint16_t>& lines, uint16_t line) {
  return std::binary_search(lines.begin(), lines.end(), line);
}

}  // namespace

ReadingRecord MergeRecords(const std::optional<ReadingRecord>& taken, const ReadingRecord& left,
                           const std::optional<ReadingRecord>& stored, size_t bookmarkLimit) {
  ReadingRecord merged = left;
  if (!stored) {
    merged.Bookmarks.resize(std::min(merged.Bookmarks.size(), bookmarkLimit));
    return merged;
  }
  const std::optional<uint8_t> takenScheme = taken ? taken->ColourScheme : std::nullopt;
  // An unchanged scheme gives way to the stored one, even when that is none.
  if (left.ColourScheme == takenScheme) merged.ColourScheme = stored->ColourScheme;

  static const std::vector<uint16_t> kNone;
  const std::vector<uint16_t>& before = taken ? taken->Bookmarks : kNone;
  std::vector<uint16_t> lines;
  for (uint16_t line : stored->Bookmarks) {
    // With before {10, 20}, left {10, 30} and stored {10, 20, 40}, this keeps 10 and 40; the next
    // loop adds 30.
    if (!Holds(before, line) || Holds(left.Bookmarks, line)) lines.push_back(line);  // not removed here
  }
  for (uint16_t line : left.Bookmarks) {
    if (!Holds(before, line)) lines.push_back(line);  // added here
  }
  std::sort(lines.begin(), lines.end());
  // Both readers may have added the same line.
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  lines.resize(std::min(lines.size(), bookmarkLimit));
  merged.Bookmarks = std::move(lines);
  return merged;
}

}  // namespace quire::resume
