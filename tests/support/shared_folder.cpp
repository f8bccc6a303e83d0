/*
 * Sets the folder to mode 01777 before planting the link, then gives the link itself, not its
 * target, to the owner asked for.
 */
#include "support/shared_folder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quire::testing {

bool PlantLink(const std::string& folder, const std::string& name, const std::string& target, uid_t owner) {
  const std::string link = folder + "/" + name;
  if (chmod(folder.c_str(), 01777) != 0 || symlink(target.c_str(), link.c_str()) != 0) return false;
  return owner == geteuid() || lchown(link.c_str(), owner, owner) == 0;
}

}  // namespace quire::testing
