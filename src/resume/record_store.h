#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "resume/record_keeper.h"

namespace quire::resume {

// The folder that holds the records: QUIRE_STATE "off" keeps none;
// otherwise XDG_STATE_HOME/quire when that is set to an absolute folder,
// else HOME/.local/state/quire; nothing without either. Arguments are the
// variables' values, null when unset.
std::optional<std::string> RecordFolder(const char* quireState, const char* xdgStateHome, const char* home);

// The records of every book, one file per book in one folder, named by the
// book's identity. Nothing here fails the reader: a folder that cannot be
// made, a folder that is not the user's own (a link, another owner's, one
// others may write into), a file that cannot be read or written, or one
// that is damaged reads as no record and writes as nothing.
class RecordStore final : public RecordKeeper {
 public:
  RecordStore(std::string folder, uint64_t bookIdentity);

  std::optional<ReadingRecord> Load() const override;
  // Makes the folder when it is missing and replaces the book's file whole,
  // never leaving it half-written, without waiting for the disk; false when
  // that could not be done.
  bool Save(const ReadingRecord& record) const override;
  // The merge under an exclusive lock of the folder's one lock file,
  // ".lock" (the record itself is replaced whole, so a lock on it would be
  // on a file about to go); without the lock when it cannot be had.
  bool Keep(const std::optional<ReadingRecord>& taken, const ReadingRecord& left,
            size_t bookmarkLimit) const override;

  const std::string& Path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace quire::resume
