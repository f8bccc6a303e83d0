/*
 * Cuts a path at its last slash, as text alone: "/a" gives "/".
 */
#include "host/path_folder.h"

namespace quire::host {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace quire::host
