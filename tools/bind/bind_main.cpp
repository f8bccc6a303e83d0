#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "bind/bind_command.h"
#include "host/atomic_file.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // A break while the program is written leaves no unfinished file behind.
  quire::host::RemoveUnfinishedFilesOnBreak();
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv[0], error);
  return quire::bind::RunBind(args, self.string(), std::cout, std::cerr);
}
