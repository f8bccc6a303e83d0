#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "resume/record_keeper.h"

namespace quire::platform::web {

// The web reader's record of one book: the same text as the native
// reader's file, kept in the page's local storage under a key made from
// the book's identity. A storage the browser refuses (disabled, full,
// private) keeps nothing and reads as no record.
class PageRecordStore final : public resume::RecordKeeper {
 public:
  explicit PageRecordStore(uint64_t bookIdentity);

  std::optional<resume::ReadingRecord> Load() const override;
  bool Save(const resume::ReadingRecord& record) const override;

 private:
  std::string key_;
};

}  // namespace quire::platform::web
