/*
 * Names a book's record and supplies the default keeping step: load, merge, and save only when
 * something changed.
 */
#include "resume/record_keeper.h"

#include <array>
#include <cstdio>

#include "resume/record_merge.h"

namespace quire::resume {

std::string RecordName(uint64_t bookIdentity) {
  // Holds 16 digits and the closing zero; identity 255 becomes 00000000000000ff.
  std::array<char, 17> name{};
  std::snprintf(name.data(), name.size(), "%016llx", static_cast<unsigned long long>(bookIdentity));
  return name.data();
}

bool RecordKeeper::Keep(const std::optional<ReadingRecord>& taken, const ReadingRecord& left,
                        size_t bookmarkLimit) const {
  const std::optional<ReadingRecord> stored = Load();
  const ReadingRecord merged = MergeRecords(taken, left, stored, bookmarkLimit);
  // An empty stored never equals merged, so a first record is saved.
  return merged == stored || Save(merged);
}

}  // namespace quire::resume
