#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/link_target.h"
#include "host/path_folder.h"
#include "platform/posix_io.h"

namespace quire::platform {
namespace {

// A new file renamed onto this one would be the same file to everyone who
// uses it: the folder takes a new file, and the file has no other names and
// belongs to the writer.
bool Replaceable(const host::LinkTarget& target) {
  return target.facts.st_nlink == 1 && target.facts.st_uid == geteuid() &&
         access(host::FolderOf(target.path).c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string FileSystem::PathOf(std::string_view name) const {
  if (base_.empty() || name.starts_with('/')) return std::string(name);
  std::string path = base_;
  path += '/';
  path += name;
  return path;
}

bool FileSystem::Exists(std::string_view name) const {
  if (name.empty()) return false;
  const std::string path = PathOf(name);
  // lstat sees a link itself, so a link with a missing target passes here; stat then fails on it,
  // which counts as existing.
  struct stat facts {};
  if (lstat(path.c_str(), &facts) != 0) return false;
  return stat(path.c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode);
}

// A break that has come opens nothing. A folder is no file. A regular file
// that exists must be one we may write: the temporary file beside it could
// otherwise replace a file that is read-only to us.
IoResult TextFile::Create(std::string_view name, CancelCheck cancel) {
  Discard();
  if (name.empty()) return IoResult::Failed(ENOENT);
  files_.Wait().CheckBreak();
  cancel_ = std::move(cancel);
  const host::LinkTarget target = host::FollowLinks(files_.PathOf(name));
  if (target.error != 0) return IoResult::Failed(target.error);
  const mode_t type = target.facts.st_mode & S_IFMT;
  if (target.exists && type == S_IFDIR) return IoResult::Failed(EISDIR);
  if (target.exists && type != S_IFREG) {
    device_ = OpenWithoutWaiting(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    return device_ < 0 ? LastError() : IoResult::Done();
  }
  if (target.exists) {
    const int probe = open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (probe < 0) return LastError();
    close(probe);
    if (!Replaceable(target)) {
      const int error = overwritten_.Open(target.path);
      return error == 0 ? IoResult::Done() : IoResult::Failed(error);
    }
  }
  // The old file's permissions, or those any new file gets under the umask.
  mode_t mode = target.facts.st_mode & 07777;
  if (!target.exists) {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  const int error = replacement_.Create(target.path, mode);
  return error == 0 ? IoResult::Done() : IoResult::Failed(error);
}

void TextFile::GiveBuffer(std::span<uint8_t> buffer) {
  // An empty buffer would never let Write advance, so the built-in one stands in.
  buffer_ = buffer.empty() ? std::span<uint8_t>(standardBuffer_) : buffer;
  used_ = 0;
}

IoResult TextFile::Write(std::string_view bytes) {
  if (Descriptor() < 0) return IoResult::Failed(EBADF);
  while (!bytes.empty()) {
    const size_t count = std::min(bytes.size(), buffer_.size() - used_);
    std::copy_n(bytes.begin(), count, buffer_.begin() + static_cast<std::ptrdiff_t>(used_));
    used_ += count;
    bytes.remove_prefix(count);
    if (used_ == buffer_.size()) {
      const IoResult flushed = Flush();
      if (!flushed.IsDone()) return flushed;
    }
  }
  return IoResult::Done();
}

// The collected characters are given up even when the write fails, so one
// failure is reported once.
IoResult TextFile::Flush() {
  const std::string_view collected(reinterpret_cast<const char*>(buffer_.data()), used_);
  used_ = 0;
  return WriteWaiting(Descriptor(), collected, files_.Wait(), cancel_);
}

IoResult TextFile::Close() {
  if (Descriptor() < 0) return IoResult::Failed(EBADF);
  const IoResult flushed = Flush();
  if (!flushed.IsDone()) {
    Discard();
    return flushed;
  }
  if (replacement_.IsOpen() || overwritten_.IsOpen()) {
    const int error = replacement_.IsOpen() ? replacement_.PutInPlace() : overwritten_.Finish();
    return error == 0 ? IoResult::Done() : IoResult::Failed(error);
  }
  const int closed = close(device_);
  device_ = -1;
  return closed == 0 ? IoResult::Done() : LastError();
}

void TextFile::Discard() {
  if (device_ >= 0) close(device_);
  device_ = -1;
  replacement_.Discard();
  overwritten_.Restore();
  used_ = 0;
}

}  // namespace quire::platform
