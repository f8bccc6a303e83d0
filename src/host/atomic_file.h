#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace quire::host {

// Whether a replacement waits for the disk before it is renamed into place.
// Synced: a crash of the system right after leaves the old file or the
// whole new one. Unsynced: the rename alone, for small files whose loss
// costs little; ext4, btrfs and xfs write a file replaced by rename before
// the rename itself reaches the disk, others may leave it empty.
enum class Flush { Synced, Unsynced };

// A file that replaces the one at a path whole or not at all. The bytes go
// to a new file in the same folder first, which is renamed onto the path
// only once all of it is written, flushed and closed, so a failure or a
// break never leaves a half-written file at the path. While it is in the
// making it is noted for the break and crash handlers to remove.
class AtomicFile {
 public:
  AtomicFile() = default;
  // A file not put in place is discarded.
  ~AtomicFile() { Discard(); }
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Makes the new file beside path with the given permission bits; 0, or
  // the system error number of the failure.
  int Create(const std::string& path, unsigned mode);
  bool IsOpen() const { return fd_ >= 0; }
  // Where the bytes go until PutInPlace.
  int Descriptor() const { return fd_; }
  // Flushes (as flush says) and closes the new file and renames it onto the
  // path; 0, or the error number, and then the new file is removed. Either
  // way the file is closed afterwards.
  int PutInPlace(Flush flush = Flush::Synced);
  // Closes and removes the new file, leaving the path as it was.
  void Discard();

 private:
  int fd_ = -1;
  std::string path_;
  std::string temporary_;
};

// Writes the parts one after another as the file at path with the given
// permission bits, through an AtomicFile. On failure error says why.
bool WriteFileAtomically(const std::string& path, std::span<const std::span<const uint8_t>> parts, unsigned mode,
                         std::string& error, Flush flush = Flush::Synced);

// Makes SIGINT, SIGTERM, SIGHUP, SIGQUIT and the other fatal signals
// remove the AtomicFile in the making before they end the process as they
// would, and ignores SIGXFSZ, so that a write past the file-size limit
// fails as any write does. For programs that have no other use for these
// signals; a signal ignored when this is called stays ignored.
void RemoveUnfinishedFilesOnBreak();

}  // namespace quire::host
