/*
 * Sets up links owned by another user and runs checks without root's rights.
 */
#include "support/other_user.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quire::testing {

bool PlantLink(const std::string& folder, const std::string& name, const std::string& target, uid_t owner) {
  const std::string link = folder + "/" + name;
  if (chmod(folder.c_str(), 01777) != 0 || symlink(target.c_str(), link.c_str()) != 0) return false;
  return owner == geteuid() || lchown(link.c_str(), owner, owner) == 0;
}

bool AsUnprivileged(const std::function<bool()>& check) {
  if (geteuid() != 0) return check();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The group has to change first, since after setuid the process may no longer do it.
    const bool held = setgid(kNobody) == 0 && setuid(kNobody) == 0 && check();
    // _exit ends the child without running the test program's exit handlers.
    _exit(held ? 0 : 1);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace quire::testing
