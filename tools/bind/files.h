#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quire::bind {

// Reads a whole file; on failure error names the file and the reason.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// Writes a whole file, replacing what was there.
bool WriteFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

}  // namespace quire::bind
