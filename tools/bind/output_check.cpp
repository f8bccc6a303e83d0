/*
 * Keeps a run from overwriting what it reads: stat follows symbolic links, so a link to an input
 * counts as that input.
 */
#include "bind/output_check.h"

#include <sys/stat.h>

namespace quire::bind {

std::string RefuseOutput(const std::string& path, std::span<const InputFile> inputs) {
  struct stat out {};
  if (stat(path.c_str(), &out) != 0) return {};  // a new file
  if (!S_ISREG(out.st_mode)) return "refusing to write " + path + ": it is not a regular file";
  for (const InputFile& input : inputs) {
    struct stat in {};
    // An input that stat cannot reach is passed over, as there is nothing to compare.
    if (stat(input.path.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
      return "refusing to write " + path + ": it is " + input.role;
  }
  return {};
}

}  // namespace quire::bind
