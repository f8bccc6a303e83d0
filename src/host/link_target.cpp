/*
 * Follows a chain of symbolic links one step at a time, with lstat for what stands at each path
 * and readlink for where it points. Each link must pass the ownership check before it is read. A
 * missing end is no error: exists stays false and path still names it.
 */
#include "host/link_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "host/path_folder.h"

namespace quire::host {
namespace {

// As the system's own limit on links followed in one lookup.
constexpr int kMaxLinks = 40;

// The rule the system applies with fs.protected_symlinks.
bool MayFollow(const std::string& link, const struct stat& facts) {
  if (facts.st_uid == geteuid()) return true;
  struct stat folder {};
  if (stat(FolderOf(link).c_str(), &folder) != 0) return false;
  const bool open = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !open || folder.st_uid == facts.st_uid;
}

}  // namespace

LinkTarget FollowLinks(const std::string& path) {
  LinkTarget target;
  target.path = path;
  for (int links = 0;; ++links) {
    if (lstat(target.path.c_str(), &target.facts) != 0) {
      if (errno != ENOENT) target.error = errno;
      return target;
    }
    if (!S_ISLNK(target.facts.st_mode)) {
      target.exists = true;
      return target;
    }
    if (!MayFollow(target.path, target.facts)) {
      target.error = EACCES;
      target.refusedLink = target.path;
      return target;
    }
    // Tested after lstat, so a chain of exactly 40 links still arrives; a 41st gives ELOOP.
    if (links == kMaxLinks) {
      target.error = ELOOP;
      return target;
    }
    char text[PATH_MAX];
    const ssize_t length = readlink(target.path.c_str(), text, sizeof text);
    // readlink cuts without telling, so a full buffer counts as too long.
    if (length < 0 || static_cast<size_t>(length) == sizeof text) {
      target.error = length < 0 ? errno : ENAMETOOLONG;
      return target;
    }
    std::string next(text, static_cast<size_t>(length));
    // A relative target counts from the link's own folder: /a/b pointing to c becomes /a/c.
    target.path = next.starts_with('/') ? next : FolderOf(target.path) + "/" + next;
  }
}

}  // namespace quire::host
