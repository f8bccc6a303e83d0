#include "platform/web/record_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace quire::platform::web {
namespace {

resume::ReadingRecord Record(uint16_t topLine, std::vector<uint16_t> bookmarks,
                             std::optional<uint8_t> scheme = std::nullopt) {
  resume::ReadingRecord record;
  record.TopLine = topLine;
  record.CurrentChapter = static_cast<uint8_t>(topLine % 7 + 1);
  record.ColourScheme = scheme;
  record.Bookmarks = std::move(bookmarks);
  return record;
}

constexpr size_t kLimit = 12;

TEST(RecordMerge, TwoTabsKeepBothTabsBookmarksAndTheLastPlace) {
  // A marks 57 and keeps {57}; B, which took up nothing, marks 225 at 225.
  const resume::ReadingRecord a = Record(57, {57});
  const resume::ReadingRecord b = MergeRecord(Record(1, {}), Record(225, {225}), a, kLimit);
  EXPECT_EQ(b, Record(225, {57, 225}));
  // A, not moved since, quits: B's place and both marks stay.
  EXPECT_EQ(MergeRecord(a, a, b, kLimit), Record(225, {57, 225}));
  // A moves on and keeps: its place wins, the marks stay.
  EXPECT_EQ(MergeRecord(a, Record(90, {57}), b, kLimit), Record(90, {57, 225}));
}

TEST(RecordMerge, ARemovalInOneTabIsNotUndoneByTheOther) {
  const resume::ReadingRecord both = Record(10, {57, 225});
  // B removes 57 and keeps.
  const resume::ReadingRecord b = MergeRecord(both, Record(10, {225}), both, kLimit);
  EXPECT_EQ(b.Bookmarks, (std::vector<uint16_t>{225}));
  // A, which still shows 57, adds 300: 57 stays removed.
  EXPECT_EQ(MergeRecord(both, Record(10, {57, 225, 300}), b, kLimit).Bookmarks, (std::vector<uint16_t>{225, 300}));
}

TEST(RecordMerge, TheSchemeIsTheLastChosen) {
  const resume::ReadingRecord stored = Record(5, {}, 3);
  EXPECT_EQ(MergeRecord(Record(5, {}), Record(5, {}), stored, kLimit).ColourScheme, 3);
  EXPECT_EQ(MergeRecord(Record(5, {}, 3), Record(5, {}, 9), stored, kLimit).ColourScheme, 9);
  // Back to the book's own scheme is a choice too.
  EXPECT_EQ(MergeRecord(Record(5, {}, 3), Record(5, {}), stored, kLimit).ColourScheme, std::nullopt);
}

TEST(RecordMerge, TheUnionStopsAtTheLimitKeepingThisTabsMarks) {
  std::vector<uint16_t> others;
  for (uint16_t line = 100; line < 100 + kLimit; ++line) others.push_back(line);
  const resume::ReadingRecord merged = MergeRecord(Record(1, {}), Record(1, {7, 500}), Record(1, others), kLimit);
  ASSERT_EQ(merged.Bookmarks.size(), kLimit);
  EXPECT_EQ(merged.Bookmarks.front(), 7);
  EXPECT_EQ(merged.Bookmarks.back(), 500);
  EXPECT_TRUE(std::is_sorted(merged.Bookmarks.begin(), merged.Bookmarks.end()));
}

}  // namespace
}  // namespace quire::platform::web
