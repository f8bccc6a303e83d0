#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace quire::bind {

// Reads the reader program to copy. Only a regular file is read: a FIFO or
// a device is refused without waiting in open. On failure problem names the
// file and the reason.
bool ReadReader(const std::string& path, std::vector<uint8_t>& bytes, std::string& problem);

}  // namespace quire::bind
