#pragma once
#include <cstddef>

#include "resume/reading_record.h"

namespace quire::platform::web {

// One book open in several tabs keeps one record: each tab brings in what
// it changed since it last kept the record (`before`, or what it took up),
// over what the others kept meanwhile (`stored`). The place (top line,
// offset, chapter) and the scheme are this tab's where it changed them and
// the stored ones otherwise, so the last to move or choose wins; the
// bookmarks are the stored ones with this tab's additions and without its
// removals, in line order, at most bookmarkLimit (this tab's first).
resume::ReadingRecord MergeRecord(const resume::ReadingRecord& before, const resume::ReadingRecord& mine,
                                  const resume::ReadingRecord& stored, size_t bookmarkLimit);

}  // namespace quire::platform::web
