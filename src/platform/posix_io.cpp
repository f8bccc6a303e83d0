#include "platform/posix_io.h"

#include <unistd.h>

#include <cerrno>

namespace quire::platform {

int LastError() { return errno != 0 ? errno : EIO; }

int WriteAll(int fd, const uint8_t* bytes, size_t count) {
  while (count > 0) {
    ssize_t written = write(fd, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (written == 0) return EIO;
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return 0;
}

}  // namespace quire::platform
