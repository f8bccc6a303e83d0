/*
 * Rewrites an existing regular file through its own descriptor, holding the old bytes in memory so
 * they can be put back. Open reads and then empties the file, Finish flushes and keeps the new
 * contents, and Restore returns the old ones; one of the latter two ends each successful Open.
 */
#include "host/in_place_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quire::host {
namespace {

bool WriteAllAt(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // The explicit offset makes the restored bytes start at 0, wherever earlier writes left the
    // descriptor's position.
    const ssize_t written = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

int InPlaceFile::Open(const std::string& path) {
  Restore();
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) return errno;
  struct stat facts {};
  if (fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) {
    const int error = errno != 0 ? errno : EINVAL;
    close(fd);
    return error;
  }
  std::string old(static_cast<size_t>(facts.st_size), '\0');
  size_t got = 0;
  while (got < old.size()) {
    const ssize_t n = pread(fd, old.data() + got, old.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  old.resize(got);
  // The file is emptied only once every byte fstat promised has been read; a short read leaves it
  // untouched.
  if (got != static_cast<size_t>(facts.st_size) || ftruncate(fd, 0) != 0) {
    const int error = errno != 0 ? errno : EIO;
    close(fd);
    return error;
  }
  // Set only now, so a failed Open leaves Restore nothing to do.
  fd_ = fd;
  old_ = std::move(old);
  return 0;
}

int InPlaceFile::Finish() {
  if (fd_ < 0) return EBADF;
  if (fsync(fd_) != 0) {
    const int error = errno;
    Restore();
    return error;
  }
  const int error = close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  old_.clear();
  return error;
}

void InPlaceFile::Restore() {
  if (fd_ < 0) return;
  if (ftruncate(fd_, 0) == 0 && WriteAllAt(fd_, old_)) fsync(fd_);
  close(fd_);
  fd_ = -1;
  old_.clear();
}

}  // namespace quire::host
