#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/break_signal.h"
#include "platform/posix_io.h"

namespace quire::platform {

std::string FileSystem::PathOf(std::string_view name) const {
  if (base_.empty() || name.starts_with('/')) return std::string(name);
  std::string path = base_;
  path += '/';
  path += name;
  return path;
}

TextFile::~TextFile() {
  if (mode_ == Mode::Writing) Flush();
  if (mode_ != Mode::Closed) CloseDescriptor();
}

void TextFile::Bind(std::string_view name) {
  name_ = std::string(name);
  Report(0);
}

// A directory is not a file: opening one for reading fails, as on DOS. A
// pipe opens without waiting for its other end (for writing, a pipe nobody
// reads cannot be created), and after a break nothing opens.
void TextFile::OpenForReading() {
  if (mode_ != Mode::Closed) CloseDescriptor();
  if (name_.empty()) return Report(ENOENT);
  if (BreakSignalled()) return Report(EINTR);
  fd_ = OpenWithoutWaiting(files_.PathOf(name_).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) return Report(LastError());
  struct stat facts {};
  if (fstat(fd_, &facts) == 0 && S_ISDIR(facts.st_mode)) {
    CloseDescriptor();
    return Report(EISDIR);
  }
  mode_ = Mode::Reading;
  Report(0);
}

void TextFile::Create() {
  if (mode_ != Mode::Closed) CloseDescriptor();
  if (name_.empty()) return Report(ENOENT);
  if (BreakSignalled()) return Report(EINTR);
  fd_ = OpenWithoutWaiting(files_.PathOf(name_).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd_ < 0) return Report(LastError());
  mode_ = Mode::Writing;
  used_ = 0;
  Report(0);
}

void TextFile::GiveBuffer(std::span<uint8_t> buffer) {
  int result = mode_ == Mode::Writing ? Flush() : 0;
  buffer_ = buffer.empty() ? std::span<uint8_t>(standardBuffer_) : buffer;
  Report(result);
}

void TextFile::WriteChar(uint8_t character) { Report(Append(character)); }

void TextFile::WriteLineEnd() {
  int result = Append(13);
  int second = Append(10);
  Report(result != 0 ? result : second);
}

void TextFile::Close() {
  if (mode_ == Mode::Closed) return Report(EBADF);
  int result = mode_ == Mode::Writing ? Flush() : 0;
  int closed = CloseDescriptor();
  Report(result != 0 ? result : closed);
}

void TextFile::Erase() {
  if (name_.empty()) return Report(ENOENT);
  Report(unlink(files_.PathOf(name_).c_str()) == 0 ? 0 : LastError());
}

int TextFile::Append(uint8_t character) {
  if (mode_ != Mode::Writing) return EBADF;
  buffer_[used_++] = character;
  return used_ == buffer_.size() ? Flush() : 0;
}

int TextFile::Flush() {
  int result = WriteAll(fd_, buffer_.data(), used_);
  used_ = 0;
  return result;
}

int TextFile::CloseDescriptor() {
  int result = close(fd_) == 0 ? 0 : LastError();
  fd_ = -1;
  mode_ = Mode::Closed;
  used_ = 0;
  return result;
}

}  // namespace quire::platform
