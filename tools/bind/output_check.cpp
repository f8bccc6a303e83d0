#include "bind/output_check.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quire::bind {

std::string RefuseOutput(const std::string& path, std::span<const InputFile> inputs, bool force) {
  struct stat out {};
  if (stat(path.c_str(), &out) != 0) return {};  // a new file
  if (!S_ISREG(out.st_mode)) return "refusing to write " + path + ": it is not a regular file";
  for (const InputFile& input : inputs) {
    struct stat in {};
    if (stat(input.path.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
      return "refusing to write " + path + ": it is " + input.role;
  }
  // A file kept read-only is one its owner meant to keep: no write bit at
  // all (which holds for root too), or none for this user.
  if (!force && ((out.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0))
    return "refusing to replace " + path + ": it is read-only (--force replaces it)";
  return {};
}

}  // namespace quire::bind
