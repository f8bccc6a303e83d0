#pragma once
#include <sys/stat.h>

#include <string>

namespace quire::host {

// What a path stands for once its chain of symbolic links is followed: the
// path at the end of the chain and what is there, if anything.
struct LinkTarget {
  std::string path;
  bool exists = false;
  struct stat facts {};
  int error = 0;  // the chain could not be followed (a loop, no access)
};
LinkTarget FollowLinks(const std::string& path);

}  // namespace quire::host
