#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "resume/record_keeper.h"

namespace quire::platform::web {

// The web reader's record of one book: the same text as the native
// reader's file, kept in the page's local storage under a key made from
// the book's identity. Every tab of the book keeps it there, each merging
// what it changed into what the others kept (MergeRecord). A storage the
// browser refuses (disabled, full, private) keeps nothing and reads as no
// record.
class PageRecordStore final : public resume::RecordKeeper {
 public:
  PageRecordStore(uint64_t bookIdentity, size_t bookmarkLimit);

  std::optional<resume::ReadingRecord> Load() const override;
  // Writes nothing when this tab changed nothing since it last kept.
  bool Save(const resume::ReadingRecord& record) const override;

 private:
  std::string key_;
  size_t bookmarkLimit_;
  // What this tab last took up or kept: the base of its merge.
  mutable resume::ReadingRecord before_;
};

}  // namespace quire::platform::web
