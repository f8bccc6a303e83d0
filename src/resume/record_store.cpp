#include "resume/record_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <span>
#include <string_view>

#include "host/atomic_file.h"

namespace quire::resume {

namespace {

// Only the owner reads what the user read.
constexpr mode_t kFolderMode = 0700;
constexpr unsigned kFileMode = 0600;
// A record is a few hundred bytes; a larger file is not one.
constexpr size_t kRecordMax = 64 * 1024;

bool IsAbsoluteFolder(const char* path) { return path != nullptr && path[0] == '/'; }

// mkdir -p: every missing folder on the way, made for the owner only.
bool MakeFolders(const std::string& folder) {
  // Starting at 1 skips the root slash: "/a/b" makes "/a", then the whole path once no slash is
  // left.
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), kFolderMode) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // EEXIST also comes for a plain file of that name, so the end result is checked to be a folder.
  struct stat info{};
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Records live only in a folder of the user's own: a folder itself, not a
// link to one, that belongs to the user and that nobody else may write
// into, so nobody else can plant, swap or read a record there.
bool FolderIsOwn(const std::string& folder) {
  struct stat info{};
  return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Waits for the exclusive lock of the file, made when missing; the
// descriptor that holds it, or -1 when the file cannot be opened.
int LockFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kFileMode);
  if (fd < 0) return -1;
  int locked = 0;
  do {
    locked = flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  return fd;
}

}  // namespace

std::optional<std::string> RecordFolder(const char* quireState, const char* xdgStateHome, const char* home) {
  if (quireState != nullptr && std::string_view(quireState) == "off") return std::nullopt;
  if (IsAbsoluteFolder(xdgStateHome)) return std::string(xdgStateHome) + "/quire";
  if (IsAbsoluteFolder(home)) return std::string(home) + "/.local/state/quire";
  return std::nullopt;
}

// path_ is built from folder_, so folder_ must stay declared first.
RecordStore::RecordStore(std::string folder, uint64_t bookIdentity)
    : folder_(std::move(folder)), path_(folder_ + "/" + RecordName(bookIdentity)) {}

std::optional<ReadingRecord> RecordStore::Load() const {
  if (!FolderIsOwn(folder_)) return std::nullopt;
  const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info{};
  std::string text;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) <= kRecordMax) {
    text.resize(kRecordMax + 1);
    size_t got = 0;
    for (;;) {
      const ssize_t n = read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) got = kRecordMax + 1;  // unreadable: no record
      if (n <= 0) break;
      got += static_cast<size_t>(n);
      if (got == text.size()) break;
    }
    text.resize(got);
  }
  close(fd);
  if (text.size() > kRecordMax) return std::nullopt;
  return ParseRecord(text);
}

bool RecordStore::Keep(const std::optional<ReadingRecord>& taken, const ReadingRecord& left,
                       size_t bookmarkLimit) const {
  if (!MakeFolders(folder_)) return false;
  const int fd = LockFile(folder_ + "/.lock");
  const bool kept = RecordKeeper::Keep(taken, left, bookmarkLimit);
  if (fd >= 0) close(fd);  // and the lock with it
  return kept;
}

bool RecordStore::Save(const ReadingRecord& record) const {
  if (!MakeFolders(folder_) || !FolderIsOwn(folder_)) return false;
  const std::string text = FormatRecord(record);
  const std::span<const uint8_t> part(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::string error;
  // Not synced: the quit would wait for the disk, which on a busy one takes
  // seconds, and a record lost to a system crash costs a place, not a text;
  // the rename still never leaves a half-written record where renamed files
  // are written first (ext4, btrfs, xfs), and a damaged one reads as none.
  return host::WriteFileAtomically(path_, std::span(&part, 1), kFileMode, error, host::Flush::Unsynced);
}

}  // namespace quire::resume
