/*
 * Makes a uniquely named directory under the system's temporary path and removes it with its
 * contents on destruction.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <vector>

namespace quire::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quire-test-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // On failure path_ stays empty, which tells the destructor to remove nothing.
  if (mkdtemp(name.data()) != nullptr) path_ = name.data();
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace quire::testing
