#include "platform/posix_io.h"

#include <unistd.h>

#include <cerrno>

#include "platform/break_signal.h"

namespace quire::platform {

int LastError() { return errno != 0 ? errno : EIO; }

// Once a break has been signalled nothing more is written: the program is
// on its way out, and a device that stalled would hold it up (the signal
// may also come when part of the bytes went, cutting the write short
// instead of failing it).
int WriteAll(int fd, const uint8_t* bytes, size_t count) {
  while (count > 0) {
    if (BreakSignalled()) return EINTR;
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
