#pragma once
#include <string>

namespace quire::program {

// What quire --help and quire --version print.
std::string ReaderUsage();
std::string ReaderVersion();

}  // namespace quire::program
