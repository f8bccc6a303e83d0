#pragma once
#include <cstddef>
#include <optional>

#include "resume/reading_record.h"

namespace quire::resume {

// The record a reader keeps when others may read the same book at the same
// time. taken is the record it took up at start (nothing when there was
// none), left the one it leaves, stored what the file holds now, which
// another reader may have written meanwhile. The place is left's: the last
// to quit says where the book was left. The scheme is left's when this
// reader changed it, else stored's. The bookmarks are stored's with this
// reader's additions and without its removals, in line order, at most
// bookmarkLimit of them: neither reader's new bookmarks are lost, and none
// removed comes back.
ReadingRecord MergeRecords(const std::optional<ReadingRecord>& taken, const ReadingRecord& left,
                           const std::optional<ReadingRecord>& stored, size_t bookmarkLimit);

}  // namespace quire::resume
