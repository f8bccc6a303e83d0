/*
 * A three-way merge in which comparing this tab's record with its base tells a change made here
 * from a value that is merely out of date.
 */
#include "platform/web/record_merge.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quire::platform::web {
namespace {

bool Contains(const std::vector<uint16_t>& lines, uint16_t line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool SamePlace(const resume::ReadingRecord& a, const resume::ReadingRecord& b) {
  return a.TopLine == b.TopLine && a.HorizontalOffset == b.HorizontalOffset && a.CurrentChapter == b.CurrentChapter;
}

}  // namespace

resume::ReadingRecord MergeRecord(const resume::ReadingRecord& before, const resume::ReadingRecord& mine,
                                  const resume::ReadingRecord& stored, size_t bookmarkLimit) {
  // The place is taken whole, so a top line from one tab never joins a chapter from another.
  resume::ReadingRecord merged = SamePlace(before, mine) ? stored : mine;
  merged.ColourScheme = before.ColourScheme == mine.ColourScheme ? stored.ColourScheme : mine.ColourScheme;
  std::vector<uint16_t> lines;
  // This tab's additions come first, so the limit drops the others' marks.
  for (uint16_t line : mine.Bookmarks) {
    // A mark already in the base is not added here; it survives only through the stored list, so
    // one removed by another tab stays removed.
    if (lines.size() < bookmarkLimit && !Contains(before.Bookmarks, line)) lines.push_back(line);
  }
  for (uint16_t line : stored.Bookmarks) {
    // With before {10, 20}, mine {10, 30} and stored {10, 20, 40}, 20 is dropped and {10, 30, 40}
    // results; a limit of 2 gives {10, 30}.
    const bool removedHere = Contains(before.Bookmarks, line) && !Contains(mine.Bookmarks, line);
    if (lines.size() < bookmarkLimit && !removedHere && !Contains(lines, line)) lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  merged.Bookmarks = std::move(lines);
  return merged;
}

}  // namespace quire::platform::web
