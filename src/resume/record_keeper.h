#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "resume/reading_record.h"

namespace quire::resume {

// Where one book's reading record is kept between sittings: a file of the
// native reader, the page's storage in the web reader. Neither fails the
// reader: what cannot be read or is damaged loads as no record.
class RecordKeeper {
 public:
  virtual ~RecordKeeper() = default;
  virtual std::optional<ReadingRecord> Load() const = 0;
  // False when the record could not be kept.
  virtual bool Save(const ReadingRecord& record) const = 0;
  // Saves left merged with the record kept now (MergeRecords), as one step
  // that no other reader of the book comes between where the keeper can
  // make sure of that; taken is the record loaded at start. A record the
  // keeper holds already is not written again.
  virtual bool Keep(const std::optional<ReadingRecord>& taken, const ReadingRecord& left,
                    size_t bookmarkLimit) const;
};

// The book's identity as 16 hex digits, the name of its record.
std::string RecordName(uint64_t bookIdentity);

}  // namespace quire::resume
