/*
 * Writes a file through a temporary one in the same folder: create, write all parts, set
 * permissions, sync, close, then rename onto the target. The temporary name is noted while it
 * exists, so that the signal handler can remove it if the process is broken off. Creating and
 * noting, and likewise renaming and forgetting, each happen with the break signals blocked.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/unfinished_file.h"

namespace quire::platform {

namespace {

constexpr std::array kBreakSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void RemoveUnfinishedAndEnd(int signal) {
  RemoveUnfinishedFile();
  // Raising the signal again under its default action lets the parent process see a death by that
  // signal, not a normal exit.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Holds the break signals for as long as it lives: the unfinished file is
// noted and forgotten with them held, so the handler never misses it.
class BreakSignalsHeld {
 public:
  BreakSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kBreakSignals) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  // Restores the earlier mask instead of unblocking, so signals the caller had blocked stay
  // blocked; one that came meanwhile is delivered now.
  ~BreakSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  BreakSignalsHeld(const BreakSignalsHeld&) = delete;
  BreakSignalsHeld& operator=(const BreakSignalsHeld&) = delete;

 private:
  sigset_t before_{};
};

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part: of 10 bytes with 4 taken, the last 6 go round again.
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

// "a.txt" gives ".", "/a.txt" gives "/" and "/tmp/a.txt" gives "/tmp".
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const std::span<const uint8_t>> parts, unsigned mode,
                         std::string& error) {
  std::string folder = FolderOf(path);
  std::string name = folder + "/.quire-XXXXXX";
  // mkstemp replaces the X's in place, so it needs a writable, zero-terminated copy.
  std::vector<char> temp(name.begin(), name.end());
  temp.push_back('\0');
  int fd = -1;
  {
    const BreakSignalsHeld held;
    fd = mkstemp(temp.data());
    if (fd >= 0) NoteUnfinishedFile(temp.data());
  }
  if (fd < 0) {
    error = "cannot create a file in " + folder + ": " + std::strerror(errno);
    return false;
  }
  bool ok = true;
  for (std::span<const uint8_t> part : parts) ok = ok && WriteAll(fd, part);
  ok = ok && fchmod(fd, static_cast<mode_t>(mode)) == 0 && fsync(fd) == 0;
  // Kept at once, because close and unlink below may change errno.
  int saved = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  {
    const BreakSignalsHeld held;
    if (ok && std::rename(temp.data(), path.c_str()) != 0) {
      ok = false;
      saved = errno;
    }
    if (!ok) unlink(temp.data());
    ForgetUnfinishedFile();
  }
  if (!ok) error = "cannot write " + path + ": " + std::strerror(saved);
  return ok;
}

void RemoveUnfinishedFilesOnBreak() {
  for (int signal : kBreakSignals) {
    // A signal ignored from the start (nohup, a background job) stays ignored.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    std::signal(signal, RemoveUnfinishedAndEnd);
  }
}

}  // namespace quire::platform
