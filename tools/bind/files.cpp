/*
 * Reads and writes whole files and works out the permission bits of new ones. ReadFile first
 * judges the path, then opens it through Input, judges what was opened, and gathers it in chunks
 * up to maxBytes. Failures to read or write come back as false with a message in error.
 */
#include "bind/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace quire::bind {

namespace {

std::string NameOf(const std::string& path) { return path == kStandardInput ? "standard input" : path; }

// Closes the descriptor it was given, unless it is standard input.
class Input {
 public:
  explicit Input(const std::string& path)
      : fd_(path == kStandardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~Input() {
    // A failed open leaves -1, which this test passes over too.
    if (fd_ > STDIN_FILENO) close(fd_);
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string TooLarge(const std::string& path, size_t maxBytes) {
  return NameOf(path) + " is larger than " + std::to_string(maxBytes) + " bytes, more than any book can hold";
}

}  // namespace

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error, size_t maxBytes) {
  bytes.clear();
  // A FIFO or a device may never end (or, with no writer, never open): only
  // standard input and a descriptor the shell opened (<(command)) are read
  // until they end.
  struct stat named {};
  const bool opened = path == kStandardInput || path.rfind("/dev/fd/", 0) == 0 || path == "/dev/stdin";
  // This has to come before the open, which would wait on a FIFO without a writer. A path that
  // stat fails on goes through, so that the open below reports the reason.
  if (!opened && stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode) && !S_ISDIR(named.st_mode)) {
    error = "cannot read " + path + ": it is not a regular file (give it as standard input, \"-\", to read it)";
    return false;
  }
  Input in(path);
  struct stat facts {};
  if (in.fd() < 0 || fstat(in.fd(), &facts) != 0) {
    error = "cannot read " + NameOf(path) + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISDIR(facts.st_mode)) {
    error = "cannot read " + NameOf(path) + ": it is a folder, not a file";
    return false;
  }
  if (S_ISREG(facts.st_mode)) {
    if (static_cast<uintmax_t>(facts.st_size) > maxBytes) {
      error = TooLarge(path, maxBytes);
      return false;
    }
    bytes.reserve(static_cast<size_t>(facts.st_size));
  }
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t got = read(in.fd(), chunk, sizeof chunk);
    if (got == 0) return true;
    if (got < 0) {
      // A signal broke in before any data came; nothing is lost by reading again.
      if (errno == EINTR) continue;
      error = "cannot read " + NameOf(path) + ": " + std::strerror(errno);
      bytes.clear();
      return false;
    }
    // Checked for each chunk as well, since a pipe tells no size beforehand and a file may grow
    // while it is read.
    if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
      error = TooLarge(path, maxBytes);
      bytes.clear();
      return false;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
}

unsigned CreationMode(unsigned full) {
  // The mask can only be read by setting it, so it is put back at once. With a mask of 022, 0666
  // becomes 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return full & ~static_cast<unsigned>(mask);
}

bool WriteFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a write that fails only then is seen by the test
  // below.
  out.close();
  if (out) return true;
  error = "cannot write " + path + ": " + std::strerror(errno);
  return false;
}

}  // namespace quire::bind
