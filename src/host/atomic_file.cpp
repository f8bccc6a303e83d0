/*
 * Replaces a file by writing a temporary one beside it and renaming that over the path.
 * WriteFileAtomically runs the whole course: Create, the writes to the descriptor, then
 * PutInPlace, with the AtomicFile's destructor clearing up after a failed write. The temporary's
 * name is also noted for the signal handler, and break signals are held while the file and that
 * note change together.
 */
#include "host/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "host/fatal_signals.h"
#include "host/path_folder.h"
#include "host/unfinished_file.h"

namespace quire::host {

namespace {

constexpr std::array kBreakSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void RemoveUnfinishedAndEnd(int signal) {
  RemoveUnfinishedFile();
  // Raising the signal again under its default action lets the parent process see a death by that
  // signal instead of an ordinary exit.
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
  // Puts the earlier mask back instead of unblocking, so a signal that was already blocked stays
  // so.
  ~BreakSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  BreakSignalsHeld(const BreakSignalsHeld&) = delete;
  BreakSignalsHeld& operator=(const BreakSignalsHeld&) = delete;

 private:
  sigset_t before_{};
};

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes, so the rest is offered again. On failure errno is
    // left for the caller to read.
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

int AtomicFile::Create(const std::string& path, unsigned mode) {
  Discard();
  // The same folder keeps both names on one file system, which rename needs.
  std::string temporary = FolderOf(path) + "/.quire-XXXXXX";
  {
    const BreakSignalsHeld held;
    fd_ = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd_ < 0) return errno;
    NoteUnfinishedFile(temporary.c_str());
  }
  path_ = path;
  temporary_ = std::move(temporary);
  // mkostemp makes the file private.
  if (fchmod(fd_, static_cast<mode_t>(mode)) != 0) {
    // Saved first, because the close and unlink in Discard may change errno.
    const int error = errno;
    Discard();
    return error;
  }
  return 0;
}

int AtomicFile::PutInPlace(Flush flush) {
  if (fd_ < 0) return EBADF;
  int error = flush == Flush::Unsynced || fsync(fd_) == 0 ? 0 : errno;
  // Closing can report a write error too, but an earlier fsync error is the one kept. The
  // descriptor is given up either way, so Discard does not close it twice.
  if (close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  {
    const BreakSignalsHeld held;
    if (error == 0 && std::rename(temporary_.c_str(), path_.c_str()) != 0) error = errno;
    if (error == 0) {
      ForgetUnfinishedFile();
      temporary_.clear();
    }
  }
  // After a successful rename temporary_ is empty and this only clears the path; after a failure
  // it removes the temporary file.
  Discard();
  return error;
}

void AtomicFile::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) {
    const BreakSignalsHeld held;
    unlink(temporary_.c_str());
    ForgetUnfinishedFile();
    temporary_.clear();
  }
  path_.clear();
}

bool WriteFileAtomically(const std::string& path, std::span<const std::span<const uint8_t>> parts, unsigned mode,
                         std::string& error, Flush flush) {
  AtomicFile file;
  if (const int created = file.Create(path, mode); created != 0) {
    error = "cannot create a file in " + FolderOf(path) + ": " + std::strerror(created);
    return false;
  }
  int failed = 0;
  for (std::span<const uint8_t> part : parts) {
    if (!WriteAll(file.Descriptor(), part)) {
      failed = errno;
      break;
    }
  }
  if (failed == 0) failed = file.PutInPlace(flush);
  if (failed != 0) error = "cannot write " + path + ": " + std::strerror(failed);
  return failed == 0;
}

void RemoveUnfinishedFilesOnBreak() {
  IgnoreFileSizeLimitSignal();
  auto install = [](int signal) {
    // A signal ignored from the start (nohup, a background job) stays ignored.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) return;
    std::signal(signal, RemoveUnfinishedAndEnd);
  };
  for (int signal : kBreakSignals) install(signal);
  for (int signal : kOtherFatalSignals) install(signal);
}

}  // namespace quire::host
