#pragma once
#include <sys/stat.h>

#include <string>

namespace quire::host {

// What a path stands for once its chain of symbolic links is followed: the
// path at the end of the chain and what is there, if anything. A link is
// followed only as the system itself would for a protected lookup: a link
// in a sticky folder that anyone may write into (as /tmp) is followed only
// when it belongs to the user or to the folder's owner, at every step of
// the chain, so that nobody can point a name there at another's file.
struct LinkTarget {
  std::string path;
  bool exists = false;
  struct stat facts {};
  int error = 0;  // the chain could not be followed (a loop, no access)
  // The link that was not followed (error is then EACCES).
  std::string refusedLink;
};
LinkTarget FollowLinks(const std::string& path);

}  // namespace quire::host
