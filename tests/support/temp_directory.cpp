/*
 * Gives a test its own directory for as long as the object lives, with whole-file reads and writes
 * by name inside it.
 */
#include "support/temp_directory.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace quire::testing {

TempDirectory::TempDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quire-test-XXXXXX").string();
  // An exception here means the destructor never runs, so an object that exists has a directory.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  path_ = pattern;
}

TempDirectory::~TempDirectory() {
  // With an error code, a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDirectory::Read(const std::string& name) const {
  std::error_code error;
  auto size = std::filesystem::file_size(path_ / name, error);
  // This keeps a missing file apart from an empty one, which gives an empty string.
  if (error) return "<absent>";
  std::string content(size, '\0');
  std::ifstream in(path_ / name, std::ios::binary);
  in.read(content.data(), static_cast<std::streamsize>(size));
  return content;
}

void TempDirectory::Write(const std::string& name, const std::string& content) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out << content;
}

}  // namespace quire::testing
