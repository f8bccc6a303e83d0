/*
 * Maps a regular file read-only and closes the descriptor at once, since a mapping outlives it.
 * The open flag is kept apart from the pointer because an empty file is open with no mapping at
 * all. The object owns its mapping: a move hands it over, and Release unmaps it and returns to the
 * closed state.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace quire::platform {

MappedFile::~MappedFile() { Release(); }

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      open_(std::exchange(other.open_, false)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    // The old mapping would leak if overwritten; the self check keeps this from unmapping the data
    // about to be moved.
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    open_ = std::exchange(other.open_, false);
  }
  return *this;
}

void MappedFile::Release() {
  if (data_ != nullptr) munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
  open_ = false;
}

void MappedFile::Forget(std::span<const uint8_t> part) const {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  // The start rounds up and the end down, sparing pages shared with neighbouring bytes. With
  // 4096-byte pages, a part at 100 of length 10000 gives 4096 to 8192, one page.
  const uintptr_t first = (reinterpret_cast<uintptr_t>(part.data()) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(part.data()) + part.size()) & ~(page - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

MappedFile MappedFile::Open(const std::string& path, std::string& error) {
  MappedFile file;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return file;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    error = path + ": " + std::strerror(errno);
    close(fd);
    return file;
  }
  if (!S_ISREG(info.st_mode)) {
    error = path + ": not a regular file";
    close(fd);
    return file;
  }
  const auto size = static_cast<size_t>(info.st_size);
  // mmap refuses a length of 0, so an empty file skips it.
  if (size > 0) {
    void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED) {
      error = path + ": " + std::strerror(errno);
      close(fd);
      return file;
    }
    file.data_ = data;
    file.size_ = size;
  }
  close(fd);
  file.open_ = true;
  return file;
}

}  // namespace quire::platform
