#include "host/link_target.h"

#include <unistd.h>

#include <cerrno>
#include <climits>

#include "host/path_folder.h"

namespace quire::host {
namespace {

// As the system's own limit on links followed in one lookup.
constexpr int kMaxLinks = 40;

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
    if (links == kMaxLinks) {
      target.error = ELOOP;
      return target;
    }
    char text[PATH_MAX];
    const ssize_t length = readlink(target.path.c_str(), text, sizeof text);
    if (length < 0 || static_cast<size_t>(length) == sizeof text) {
      target.error = length < 0 ? errno : ENAMETOOLONG;
      return target;
    }
    std::string next(text, static_cast<size_t>(length));
    target.path = next.starts_with('/') ? next : FolderOf(target.path) + "/" + next;
  }
}

}  // namespace quire::host
