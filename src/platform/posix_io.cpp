#include "platform/posix_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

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

int OpenWithoutWaiting(const char* path, int flags, unsigned mode) {
  const int fd = open(path, flags | O_NONBLOCK, static_cast<mode_t>(mode));
  if (fd < 0) return fd;
  const int now = fcntl(fd, F_GETFL);
  if (now >= 0) fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
  struct stat facts {};
  if (fstat(fd, &facts) == 0 && (S_ISFIFO(facts.st_mode) || S_ISSOCK(facts.st_mode))) {
    std::signal(SIGPIPE, SIG_IGN);
  }
  return fd;
}

void OpenClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor: this one, as the ones below are open.
    const int opened = open("/dev/null", O_RDWR);
    if (opened != fd && opened >= 0) close(opened);
  }
}

}  // namespace quire::platform
