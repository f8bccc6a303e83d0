#include "bind/files.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace quire::bind {

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (in) {
    const std::streamoff size = in.tellg();
    in.seekg(0);
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    if (in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return true;
  }
  error = "cannot read " + path + ": " + std::strerror(errno);
  return false;
}

bool WriteFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (out) return true;
  error = "cannot write " + path + ": " + std::strerror(errno);
  return false;
}

}  // namespace quire::bind
