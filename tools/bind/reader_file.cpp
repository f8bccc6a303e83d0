/*
 * Loads a whole regular file into memory through one descriptor: the type check, the size and the
 * reads all concern the file that was opened, even if the path is changed meanwhile.
 */
#include "bind/reader_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quire::bind {

bool ReadReader(const std::string& path, std::vector<uint8_t>& bytes, std::string& problem) {
  // Not blocking, so that opening a FIFO nobody writes to returns at once.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = "cannot read the reader " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat about {};
  bool ok = fstat(fd, &about) == 0;
  if (ok && !S_ISREG(about.st_mode)) {
    close(fd);
    problem = path + " is not a Quire reader (it is not a regular file)";
    return false;
  }
  // The size from fstat is the limit, so bytes added to the file later are not read.
  bytes.resize(ok ? static_cast<size_t>(about.st_size) : 0);
  size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
    if (got > 0)
      done += static_cast<size_t>(got);
    else if (got == 0)
      bytes.resize(done);  // cut short while it was read
    else if (errno != EINTR)
      ok = false;
  }
  // close may change errno, so the reason for a failed fstat or read is kept first.
  const int saved = errno;
  close(fd);
  if (!ok) problem = "cannot read the reader " + path + ": " + std::strerror(saved);
  return ok;
}

}  // namespace quire::bind
