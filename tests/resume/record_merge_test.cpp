/*
 * Tests how the record of a reader that quits is joined with one that another reader may have
 * stored meanwhile. MergeRecords gets the record taken at the start, the one left at the end and
 * the one now stored, and tells each side's changes by comparing with the first. Keep does this
 * merge over a RecordKeeper's Load and Save and writes when the result is not what is stored;
 * CountingKeeper stands in for the file and counts the writes.
 */
#include "resume/record_merge.h"
#include "resume/record_keeper.h"

#include <gtest/gtest.h>

namespace quire::resume {
namespace {

using Lines = std::vector<uint16_t>;

// Offset and chapter stay at 0 and 1, so rows differ in line, scheme and bookmarks alone.
ReadingRecord Record(uint16_t topLine, std::optional<uint8_t> scheme, Lines bookmarks) {
  return ReadingRecord{topLine, 0, 1, scheme, std::move(bookmarks)};
}

TEST(RecordMerge, TheLastToQuitKeepsItsPlaceAndNeitherReadersChanges) {
  const struct {
    const char* name;
    // Empty taken means there was no record at the start, and empty stored that there is none at
    // the end.
    std::optional<ReadingRecord> taken, stored;
    ReadingRecord left;
    // A scheme changed since the start wins, even when it was changed to none. If it is as taken,
    // the stored one holds: taken 1, left 1 and stored 7 give 7.
    std::optional<uint8_t> scheme;
    // In "removed here", {10, 20} was taken, {20} left and {10, 20, 90} stored: 10 was dropped by
    // this reader and 90 added by the other, which gives {20, 90}.
    Lines bookmarks;
  } cases[] = {
      {"alone", Record(5, 2, {10}), Record(5, 2, {10}), Record(40, 2, {10, 40}), 2, {10, 40}},
      {"both added", Record(5, {}, {10}), Record(90, {}, {10, 90}), Record(40, {}, {10, 40}), {}, {10, 40, 90}},
      {"first sitting of both", {}, Record(90, {}, {90}), Record(40, {}, {40}), {}, {40, 90}},
      {"the same added twice", Record(5, {}, {}), Record(90, {}, {40}), Record(40, {}, {40}), {}, {40}},
      // Removed here stays removed; removed there does not come back.
      {"removed here", Record(5, {}, {10, 20}), Record(90, {}, {10, 20, 90}), Record(40, {}, {20}), {}, {20, 90}},
      {"removed there", Record(5, {}, {10, 20}), Record(90, {}, {20}), Record(40, {}, {10, 20, 40}), {}, {20, 40}},
      {"scheme chosen here", Record(5, 1, {}), Record(90, 7, {}), Record(40, 3, {}), 3, {}},
      {"scheme chosen there", Record(5, 1, {}), Record(90, 7, {}), Record(40, 1, {}), 7, {}},
      {"book's scheme chosen here", Record(5, 1, {}), Record(90, 7, {}), Record(40, {}, {}), {}, {}},
      {"record gone meanwhile", Record(5, 1, {10}), {}, Record(40, 1, {40}), 1, {40}},
      {"over the limit, in line order", Record(5, {}, {}), Record(90, {}, {2, 4, 6}), Record(40, {}, {1, 3, 5}), {},
       {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    // The limit of 4 cuts after sorting, so {1, 3, 5} and {2, 4, 6} keep 1 to 4, whichever reader
    // set them.
    const ReadingRecord merged = MergeRecords(c.taken, c.left, c.stored, 4);
    EXPECT_EQ(merged.TopLine, 40) << c.name;
    EXPECT_EQ(merged.ColourScheme, c.scheme) << c.name;
    EXPECT_EQ(merged.Bookmarks, c.bookmarks) << c.name;
  }
}

// A keeper over one record in memory that counts its writes.
class CountingKeeper final : public RecordKeeper {
 public:
  explicit CountingKeeper(std::optional<ReadingRecord> stored) : stored_(std::move(stored)) {}
  std::optional<ReadingRecord> Load() const override { return stored_; }
  bool Save(const ReadingRecord& record) const override {
    stored_ = record;
    ++saves_;
    return true;
  }
  int Saves() const { return saves_; }

 private:
  // Mutable because the interface makes Save const, while this keeper holds its record in itself.
  mutable std::optional<ReadingRecord> stored_;
  mutable int saves_ = 0;
};

TEST(RecordKeeper, KeepsOnlyARecordItDoesNotHoldAlready) {
  // The second row differs from what was taken but equals what is stored, so nothing is written:
  // the comparison is with the stored record.
  const struct {
    const char* name;
    std::optional<ReadingRecord> taken, stored;
    ReadingRecord left;
    int saves;
  } cases[] = {
      {"as taken", Record(5, 2, {10}), Record(5, 2, {10}), Record(5, 2, {10}), 0},
      {"the other reader kept the same", Record(5, {}, {}), Record(40, {}, {40}), Record(40, {}, {40}), 0},
      {"moved", Record(5, 2, {10}), Record(5, 2, {10}), Record(6, 2, {10}), 1},
      {"nothing stored", {}, {}, Record(1, {}, {}), 1},
  };
  for (const auto& c : cases) {
    const CountingKeeper keeper(c.stored);
    EXPECT_TRUE(keeper.Keep(c.taken, c.left, 4)) << c.name;
    EXPECT_EQ(keeper.Saves(), c.saves) << c.name;
    // The expected merge uses the row's stored record, because the keeper's own may have been
    // overwritten by Keep.
    EXPECT_EQ(keeper.Load(), MergeRecords(c.taken, c.left, c.stored, 4)) << c.name;
  }
}

}  // namespace
}  // namespace quire::resume
