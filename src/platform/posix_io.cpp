/*
 * Opens output descriptors as non-blocking and writes to them by trying first, waiting only when
 * the system reports that the call would block. Breaks are checked before each try, and keys
 * matter only during a wait.
 */
#include "platform/posix_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace quire::platform {

IoResult LastError() { return IoResult::Failed(errno); }

IoResult WriteWaiting(int fd, std::string_view bytes, OutputWait& wait, const CancelCheck& cancel) {
  bool roomPromised = false;  // the last wait ended because fd said it would take more
  while (!bytes.empty()) {
    wait.CheckBreak();
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      roomPromised = false;
      continue;
    }
    // No progress without an error is taken as a failure, since trying again could loop forever.
    if (written == 0) return IoResult::Failed(EIO);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return LastError();
    // The descriptor promised room and then refused, so polling alone would spin here.
    if (roomPromised) wait.PauseBeforeRetry();
    const OutputWaitEnd end = wait.WaitToWrite(fd);
    // A key that does not cancel leads straight to another write.
    if (end == OutputWaitEnd::kKey && cancel()) return IoResult::Cancelled();
    roomPromised = end == OutputWaitEnd::kWritable;
  }
  return IoResult::Done();
}

int OpenWithoutWaiting(const char* path, int flags, unsigned mode) {
  const int fd = open(path, flags | O_NONBLOCK, static_cast<mode_t>(mode));
  if (fd < 0) return fd;
  struct stat facts {};
  if (fstat(fd, &facts) == 0 && (S_ISFIFO(facts.st_mode) || S_ISSOCK(facts.st_mode))) {
    // This setting holds for the whole process, not just this descriptor.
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
